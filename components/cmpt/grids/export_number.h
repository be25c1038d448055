#pragma once
// Reading a number from a cell text for the export, the same way whatever the locale, and only
// when the text cannot mean anything else: white space around it is ignored, spaces and no-break
// spaces separate digit groups; with both '.' and ',' present the last one is the decimal mark
// and the others separate groups; a mark that occurs more than once with no other mark separates
// groups; a single mark is the decimal mark unless exactly three digits follow it (then "1,234"
// could be either, and the text stays a text). Where groups are separated, the first group has
// one to three digits and every further one exactly three. An optional sign leads.
#include "platform/rtl/unicode_string.h"

// True and the value when text reads as a number by the rule above.
bool read_export_number(const UnicodeString& text, double& value);
