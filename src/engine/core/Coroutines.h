#pragma once

// <coroutine>, or where the standard library is older (emscripten 3.1.6's libc++ 14
// has only <experimental/coroutine>), the same types brought into std. Included by
// Routine.h alone.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
