#pragma once
// The library's shared utilities in one include: number formatting and parsing, shared string
// constants, texts, code page conversion and the command line; none of them needs a window
// (the keyboard routines have their own header, cmpt_keyboard.h).
#include "components/cmpt/controls/command_line.h"
#include "components/cmpt/controls/cp1250.h"
#include "components/cmpt/controls/vo_format.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/controls/vo_util.h"
#include "components/cmpt/controls/vostr.h"
