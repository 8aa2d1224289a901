// Linked into every program of a sanitizer build, so that the leaks it reports are ours.

/// What the graphics driver and libmpv keep in their globals would count as leaked once they are unloaded.
extern "C" int dlclose(void*)
{
    return 0;
}

/// D-Bus and the software graphics driver each leave a buffer behind when SDL quits.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:swrast_dri.so";
}

/// The leak check guesses where a loaded library's thread-local data lies, and crashes whenever it guesses wrong.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
