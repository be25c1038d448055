#pragma once
// TStringList: an ordered list of strings with an object pointer per string.
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/property.h"
#include "platform/rtl/unicode_string.h"

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TPersistent {
public:
    TStringList() = default;
    void Assign(const TPersistent* Source) override;

    int Count() const { return static_cast<int>(items_.size()); }
    // Room for that many strings before the list grows; EListError below Count.
    int GetCapacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);
    const UnicodeString& operator[](int index) const;      // EListError when out of range
    const UnicodeString& Strings(int index) const { return (*this)[index]; }
    void SetString(int index, const UnicodeString& s);     // EInvalidOperation on a sorted list
    TObject* Objects(int index) const;
    void SetObject(int index, TObject* object);

    // Add: at the end, or at the sorted position when Sorted (duplicates by Duplicates:
    // dupIgnore returns the existing index, dupError throws EListError).
    int Add(const UnicodeString& s);
    int AddObject(const UnicodeString& s, TObject* object);
    void Insert(int index, const UnicodeString& s);  // EInvalidOperation on a sorted list
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    int IndexOf(const UnicodeString& s) const;  // -1 when absent; case-insensitive unless CaseSensitive
    bool Find(const UnicodeString& s, int& index) const;  // sorted lists: binary search

    bool GetSorted() const { return sorted_; }
    void SetSorted(bool sorted);  // sorting an unsorted list sorts it now
    void Sort();
    void CustomSort(const std::function<int(TStringList*, int, int)>& compare);
    TDuplicates Duplicates = dupIgnore;
    bool GetCaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool v);

    // Text: the strings each followed by CR LF; setting splits at CR LF, LF or CR.
    UnicodeString GetText() const;
    void SetText(UnicodeString text);
    UnicodeString GetCommaText() const;

    // UTF-8 files (a BOM is written; on reading a UTF-8 BOM is skipped, a UTF-16 LE BOM honoured).
    // Throw EFileError when the file cannot be written or read.
    void SaveToFile(const UnicodeString& fileName) const;
    void LoadFromFile(const UnicodeString& fileName);

    TNotifyEvent OnChange;

    TProperty<TStringList, bool, &TStringList::GetSorted, &TStringList::SetSorted> Sorted{this};
    TProperty<TStringList, bool, &TStringList::GetCaseSensitive, &TStringList::SetCaseSensitive> CaseSensitive{this};
    TProperty<TStringList, UnicodeString, &TStringList::GetText, &TStringList::SetText> Text{this};
    TProperty<TStringList, int, &TStringList::GetCapacity, &TStringList::SetCapacity> Capacity{this};

private:
    struct Item {
        UnicodeString Text;
        TObject* Object = nullptr;
    };
    int Compare(const UnicodeString& a, const UnicodeString& b) const;
    void Changed();
    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};
