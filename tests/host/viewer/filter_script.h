#pragma once
// Script lines that use the filter window as a person would: opened from the ribbon, a condition
// entered in its grid (the name contains "Wand").
#include <string>

namespace viewer_test {

inline const std::string kNameContainsWand =
    "click 3\n"
    "ui frm_filter grid key Enter\n"
    "ui frm_filter cmb_property choose Name\n"
    "ui frm_filter grid key Right\n"
    "ui frm_filter grid key Enter\n"
    "ui frm_filter cmb_op choose *\n"
    "ui frm_filter grid key Right\n"
    "ui frm_filter grid type Wand\n"
    "ui frm_filter cmb_value key Enter\n";

}  // namespace viewer_test
