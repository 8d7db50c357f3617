// A stand-in for a new program version: writes "marcador.txt" with its arguments into its
// working folder and ends, so that a test sees that it was started, and where.
#include <fstream>

int main(int argc, char** argv)
{
    std::ofstream marker("marcador.txt");
    marker << "iniciado";
    for (int i = 1; i < argc; ++i)
        marker << ' ' << argv[i];
    marker << '\n';
    return marker ? 0 : 1;
}
