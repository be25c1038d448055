#pragma once
// Vo_Dyn_Buff: an owned heap block and its size; both zero when empty.

struct Vo_Dyn_Buff {
    int size = 0;
    void* data = nullptr;

    Vo_Dyn_Buff() = default;
    ~Vo_Dyn_Buff() { free(); }
    Vo_Dyn_Buff(const Vo_Dyn_Buff&) = delete;
    Vo_Dyn_Buff& operator=(const Vo_Dyn_Buff&) = delete;

    // Releases the block and zeroes both fields.
    void free();
};
