// Memory of each of the page's WebAssembly modules (the prompt core and the name finder):
// allocation without the standard library's error reporting, which would need a console, and
// the buffers the page writes its texts into.
#include <cstddef>
#include <cstdlib>
#include <new>

// Running out of memory stops the call, and the page says so.
void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size))
        return memory;
    __builtin_trap();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

extern "C" {

__attribute__((export_name("tessaro_alloc"))) char* tessaro_alloc(std::size_t size)
{
    return static_cast<char*>(std::malloc(size ? size : 1));
}

__attribute__((export_name("tessaro_free"))) void tessaro_free(char* memory)
{
    std::free(memory);
}

}  // extern "C"
