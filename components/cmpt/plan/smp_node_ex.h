#pragma once
// Smp_Node_Ex: the tree node the schedule chart shows, a Smp_Node with a 32-bit identifier
// (0 means the node has none). The chart keeps its current row and selected work across a
// rebuild by this identifier.
#include <cstdint>

#include "components/cmpt/controls/smp_tree.h"

class Smp_Node_Ex : public Smp_Node {
public:
    Smp_Node_Ex() = default;
    explicit Smp_Node_Ex(int32_t nodeId) : id(nodeId) {}

    int32_t id = 0;
};
