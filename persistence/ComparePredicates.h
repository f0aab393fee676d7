#pragma once
// Value comparisons the framework's sorts and reference searches share.

class TPropertyObject_Short;
class TPropertyList_Short;

// Three-way comparison of two short values by the family of the first one's class: text, flag or
// number (numeric, date and time kinds as doubles, exact). Sets comparable to false when the
// first value's class has no comparison (or the second is of another family).
int CompareShortValues(const TPropertyObject_Short* a, const TPropertyObject_Short* b, bool& comparable);

// Reference list comparison: both missing 0, only the first 1, only the second -1; then entry by
// entry until one differs. A missing entry in the second list counts as smaller.
int CompareReferenceLists(const TPropertyList_Short* a, const TPropertyList_Short* b);

// Whether an object's reference entry equals a search entry, by the search entry's kind: text
// kinds exact text, whole numbers and flags equal values, real numbers, dates, times and money
// exactly equal numbers; entries of other kinds always match.
bool ReferenceEntryMatches(const TPropertyObject_Short* wanted, const TPropertyObject_Short* actual);

// The descending variant of CompareShortValues: the ascending result negated.
int CompareShortValuesDescending(const TPropertyObject_Short* a, const TPropertyObject_Short* b,
                                 bool& comparable);

// Running extremes: replace `running` and answer true when `value` lies below (above) it.
bool KeepMinimum(double value, double& running);
bool KeepMaximum(double value, double& running);
