// Test programs keep every shared library they load until they exit. SDL loads the system's GL
// driver when a context is made and unloads it when the last one goes; the driver's globals go with
// it, so LeakSanitizer no longer sees them as roots and reports the memory they held as leaked, in
// an unknown module that no suppression can name. Kept loaded, that memory stays reachable whatever
// the driver and its version, and the leak check stays on for the test's own code.
//
// Defined in the executable, this dlclose comes before the C library's (and the sanitizer's) for
// every library the program loads; spatium_test_main links it in and exports it.
extern "C" int dlclose(void*) { return 0; }

// Named by the link so that this file is taken from the archive.
extern "C" void spatium_keep_libraries_loaded() {}
