#pragma once
// The plug-in texts the query engines read (field names, yes / no), as the tests and the
// engine benchmarks set them instead of a language file.
#include "plugin/plugin.h"

namespace query_test {

inline void set_query_texts(PluginTexts& texts) {
    texts.name = u"Name";
    texts.description = u"Description";
    texts.entity = u"Entity";
    texts.user_tag = u"User tag";
    texts.material_name = u"Material";
    texts.yes = u"Tak";
    texts.no = u"Nie";
    texts.dont_have = u"<none>";
}

} // namespace query_test
