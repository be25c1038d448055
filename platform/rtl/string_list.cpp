/*
 * Keeps items_ as a vector of text and object pairs. When sorted_ is set, AddObject places strings
 * through Find's binary search under Compare, and SetString and Insert are refused. Each edit of
 * the items ends in Changed, which calls OnChange. Loading reads UTF-16LE with its mark or UTF-8,
 * and replaces the whole list through SetText.
 */
#include "platform/rtl/string_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Upper-cases only the ASCII letters a to z by subtracting 32; every other code unit, accented
// letters included, compares as it stands.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

} // namespace

void TStringList::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TStringList*>(Source);
    if (!other) AssignError(Source);
    if (other == this) return;
    items_ = other->items_;
    sorted_ = other->sorted_;
    caseSensitive_ = other->caseSensitive_;
    Duplicates = other->Duplicates;
    Changed();
}

const UnicodeString& TStringList::operator[](int index) const {
    // Other members call this only for its bounds check and discard the result, so every indexed
    // access throws EListError on a bad index.
    if (index < 0 || index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return items_[static_cast<size_t>(index)].Text;
}

void TStringList::SetString(int index, const UnicodeString& s) {
    // Writing in place could break the order of a sorted list, so it is refused.
    if (sorted_) throw EInvalidOperation("Operation not allowed on sorted list");
    (void)(*this)[index];
    items_[static_cast<size_t>(index)].Text = s;
    Changed();
}

void TStringList::SetCapacity(int capacity) {
    if (capacity < Count()) throw EListError(u"List capacity out of bounds (" + IntToStr(capacity) + u")");
    items_.reserve(static_cast<size_t>(capacity));
}

TObject* TStringList::Objects(int index) const {
    (void)(*this)[index];
    return items_[static_cast<size_t>(index)].Object;
}

void TStringList::SetObject(int index, TObject* object) {
    (void)(*this)[index];
    items_[static_cast<size_t>(index)].Object = object;
    Changed();
}

int TStringList::Compare(const UnicodeString& a, const UnicodeString& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = caseSensitive_ ? a[i] : Fold(a[i]);
        const char16_t y = caseSensitive_ ? b[i] : Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common prefix the shorter string sorts first: "ab" comes before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool TStringList::Find(const UnicodeString& s, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    // On a match hi moves left past it. With dupAccept the search goes on toward the first equal
    // item; otherwise lo is set to the match, which ends the loop. For items B,B,B and s=B, mid 1
    // matches: without dupAccept the index is 1, with it mid 0 also matches and the index is 0.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(items_[static_cast<size_t>(mid)].Text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != dupAccept) lo = mid;
            }
        }
    }
    // When nothing matches, lo is the position that keeps the order: for A,C and s=B it ends at 1.
    index = lo;
    return found;
}

int TStringList::Add(const UnicodeString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const UnicodeString& s, TObject* object) {
    // An unsorted list appends; a sorted one inserts at Find's position, so under dupAccept an
    // equal string goes before its equals.
    int index = Count();
    if (sorted_) {
        if (Find(s, index)) {
            if (Duplicates == dupIgnore) return index;
            if (Duplicates == dupError) throw EListError("String list does not allow duplicates");
        }
    }
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
    return index;
}

void TStringList::Insert(int index, const UnicodeString& s) {
    if (sorted_) throw EInvalidOperation("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    items_.insert(items_.begin() + index, Item{s, nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    (void)(*this)[index];
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TStringList::Exchange(int a, int b) {
    (void)(*this)[a];
    (void)(*this)[b];
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    Changed();
}

int TStringList::IndexOf(const UnicodeString& s) const {
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    // An unsorted search is linear but uses the same case rule as sorting, returning the first
    // match.
    for (int i = 0; i < Count(); ++i) {
        if (Compare(items_[static_cast<size_t>(i)].Text, s) == 0) return i;
    }
    return -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::Sort() {
    // stable_sort keeps equal strings in their current order, so duplicates stay in insertion
    // order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.Text, b.Text) < 0; });
    Changed();
}

void TStringList::CustomSort(const std::function<int(TStringList*, int, int)>& compare) {
    // Sort a permutation with the caller's comparison of indexes, then apply it.
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // compare receives indexes into the unchanged items_, which is why a permutation is sorted
    // rather than the items themselves; a negative result puts a before b.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
    std::vector<Item> sortedItems;
    sortedItems.reserve(items_.size());
    for (int i : order) sortedItems.push_back(items_[static_cast<size_t>(i)]);
    items_ = std::move(sortedItems);
    Changed();
}

void TStringList::SetCaseSensitive(bool v) {
    if (v == caseSensitive_) return;
    caseSensitive_ = v;
    // A sorted list is reordered under the new rule so that Find's binary search stays valid.
    if (sorted_) Sort();
}

UnicodeString TStringList::GetText() const {
    UnicodeString r;
    for (const Item& it : items_) {
        r += it.Text;
        // Every line, the last included, ends with CR LF: an empty list gives an empty string and
        // a single "a" gives "a\r\n".
        r += u"\r\n";
    }
    return r;
}

void TStringList::SetText(UnicodeString text) {
    items_.clear();
    size_t start = 0;
    const bool wasSorted = sorted_;
    std::vector<UnicodeString> lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CR LF each end one line, and a CR LF pair counts once, so "a\r\nb" gives two
        // lines.
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    // A final line without a break is kept, but a trailing break adds no empty line: "a\r\n" gives
    // one item.
    if (start < text.size()) lines.push_back(text.substr(start));
    sorted_ = false;
    for (auto& l : lines) items_.push_back(Item{std::move(l), nullptr});
    sorted_ = wasSorted;
    if (sorted_) Sort();
    Changed();
}

UnicodeString TStringList::GetCommaText() const {
    UnicodeString r;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) r += u",";
        const UnicodeString& t = items_[i].Text;
        // Empty strings and those holding a space, comma or double quote are quoted, with each
        // inner quote doubled: a"b becomes "a""b".
        const bool quote = t.empty() || t.find_first_of(u" ,\"") != UnicodeString::npos;
        if (!quote) {
            r += t;
            continue;
        }
        r += u"\"";
        for (char16_t c : t) {
            if (c == u'"') r += u"\"";
            r.push_back(c);
        }
        r += u"\"";
    }
    return r;
}

void TStringList::SaveToFile(const UnicodeString& fileName) const {
    const std::string path = Utf16ToUtf8(fileName);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw EFileError(u"Cannot create file \"" + fileName + u"\"");
    const std::string data = "\xEF\xBB\xBF" + Utf16ToUtf8(GetText());
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    f.close();
    if (!f) throw EFileError(u"Cannot write file \"" + fileName + u"\"");
}

void TStringList::LoadFromFile(const UnicodeString& fileName) {
    std::ifstream f(Utf16ToUtf8(fileName), std::ios::binary);
    if (!f) throw EFileError(u"Cannot open file \"" + fileName + u"\"");
    const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw EFileError(u"Cannot read file \"" + fileName + u"\"");
    UnicodeString text;
    // A leading FF FE means UTF-16 little-endian: byte pairs become code units, and an odd last
    // byte is dropped.
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF && static_cast<unsigned char>(data[1]) == 0xFE) {
        for (size_t i = 2; i + 1 < data.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                                 (static_cast<unsigned char>(data[i + 1]) << 8)));
        }
    } else if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text = Utf8ToUtf16(std::string_view(data).substr(3));
    } else {
        text = Utf8ToUtf16(data);
    }
    SetText(text);
}

void TStringList::Changed() {
    if (OnChange) OnChange(this);
}
