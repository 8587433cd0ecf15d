#pragma once
// std::bit_cast for the C++ libraries that lack it (the WebAssembly one): the same bits
// seen as another type of the same size. One code path on every platform.

#include <cstring>
#include <type_traits>

namespace engine {

template <class To, class From>
To bitCast(const From& from)
{
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "bitCast copies bytes: both types must be trivially copyable");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
