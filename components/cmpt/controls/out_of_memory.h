#pragma once
// What the library's own containers do when an allocation fails.

// Throws std::bad_alloc. The plug-in's entry points catch it, so a failed allocation ends the
// current operation only; the host process and the user's work in it are kept.
[[noreturn]] void fatalOutOfMemory();
