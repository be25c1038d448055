#pragma once
// The temporary files that writers left beside a file they replace when they died in the middle
// of a save. A writer names its temporary after the target and its own process id, so a name
// whose process no longer lives belongs to nobody; a living writer's temporary (also one that
// writes without a lock) is left alone.
#include <string>

// How a writer names its temporary: target + `infix` + its process id, then `more_numbers` groups
// of "." and digits ("find.dat.tmp.<pid>.<n>": infix ".tmp.", 1 more number).
struct temporary_naming {
    const char* infix;
    int more_numbers;
};

// Removes, in the folder of `target`, the regular files named exactly as `naming` says whose
// process id names no process (kill(pid, 0) fails with ESRCH). A link is neither followed nor
// removed, a folder never removed.
void remove_dead_writers_temporaries(const std::string& target, temporary_naming naming);
