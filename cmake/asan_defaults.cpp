// Built into every executable of a sanitizer build: its runtime options and
// its leak suppressions, read from the executable itself, so no environment
// variable is needed.
//
// Options. The sanitizer runtimes of
// GCC 12 and clang 14 mistake some dynamic thread-local blocks for the header
// glibc gave them before 2.25 and read a garbage address range from them; the
// leak checker then crashes at exit ("Tracer caught signal 11") and the run
// ends with status 1 though nothing leaked. Leaving __tls_get_addr alone
// avoids the misreading; every other check stays as it is.
#if defined(__SANITIZE_ADDRESS__)
#define RESOLVENTE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RESOLVENTE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(RESOLVENTE_ADDRESS_SANITIZER)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The leak checker lists the suppressions it used at exit; a program that
// ends cleanly writes nothing of its own there.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Libraries stay loaded to the end of a sanitizer run. The leak checker
// looks for pointers to each block in the memory still mapped at exit; a
// block that only an unloaded library's own data pointed at (Qt unloads its
// Wayland plugin and the graphics drivers it brought in) looks leaked, from
// an "<unknown module>" that no suppression can name. Kept loaded, the
// library's data is looked at like any other.
extern "C" __attribute__((used, visibility("default"))) int dlclose(void*) { return 0; }

// Leak suppressions: blocks that libraries we do not own leave unreachable at
// exit, one library per line, each matched by the library's file name in the
// stack where the block was allocated. We call none of these libraries
// ourselves, so no leak of ours can match.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return
        // libdbus: with no session bus address set, looking for the bus
        // (Qt's accessibility start-up asks for it) leaves a 1,032-byte
        // block unreachable.
        "leak:libdbus-1.so\n"
        // libwayland-client: Qt's Wayland platform plugin leaves a few of the
        // library's proxy objects (80 bytes each) unreachable when the
        // program ends as a Wayland client; the program itself speaks to a
        // compositor only through raw socket calls, before Qt starts.
        "leak:libwayland-client.so\n";
}
#endif
