#pragma once
// Counting replacements of the global allocation functions, for tests that check a path allocates nothing.
// Include it in exactly one file of a test program: the replacements are the program's own. They count only
// inside an `AllocationCount`, and pair malloc with free in every form (plain, no-throw and aligned), so
// that what one form allocates another can free.

#include <cstdlib>
#include <new>

namespace test_support {

inline thread_local long allocations_counted = 0;
inline thread_local bool counting_allocations = false;

/// Counts the allocations made on this thread while it lives.
class AllocationCount {
  public:
    AllocationCount() {
        allocations_counted = 0;
        counting_allocations = true;
    }
    ~AllocationCount() { counting_allocations = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    /// Allocations so far.
    long count() const { return allocations_counted; }
};

}  // namespace test_support

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (test_support::counting_allocations) ++test_support::allocations_counted;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (test_support::counting_allocations) ++test_support::allocations_counted;
    return std::malloc(size ? size : 1);
}
__attribute__((noinline)) void* operator new(std::size_t size, std::align_val_t align) {
    if (test_support::counting_allocations) ++test_support::allocations_counted;
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
