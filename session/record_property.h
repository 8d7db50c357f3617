#pragma once

// Declares a private field F<Name> with its read accessor Name() and writer setName().
#define ZUMLET_PROPERTY(Type, Name)                                                                                    \
public:                                                                                                                \
    const Type& Name() const                                                                                           \
    {                                                                                                                  \
        return F##Name;                                                                                                \
    }                                                                                                                  \
    void set##Name(const Type& value)                                                                                  \
    {                                                                                                                  \
        F##Name = value;                                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name{};
