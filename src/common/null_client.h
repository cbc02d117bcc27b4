#pragma once
// Clients that are connected after construction (a lower part calls a higher one at run time)
// point to a do-nothing instance until then, so a call never needs a null test.
template <class Interface>
Interface* noClient()
{
    static Interface none;
    return &none;
}
