#pragma once

#include <QLatin1String>

// The four-digit code of each transaction, characters 5-8 of a request's header line. The
// program's transactions, the back office's handlers and its reading of requests name them here.
// The member update's operations ("I", "A", "S") are MemberUpdateLine::Operation.
namespace TransactionCode {
inline constexpr QLatin1String MemberUpdate("0801"); // GravaAmigo: registration, profile, password
inline constexpr QLatin1String Login("0802");        // ConsultaAmigo
inline constexpr QLatin1String Statement("0805");    // ConsultaExtrato: summary and detail lines
inline constexpr QLatin1String Uses("0809");         // ConsultaUtilizacoes: detail lines
inline constexpr QLatin1String Invoice("0811");      // EnviaNota
inline constexpr QLatin1String AccessCount("0812");  // ContaAcesso
} // namespace TransactionCode
