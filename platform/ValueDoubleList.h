#pragma once
// A list of doubles with the two queries the interaction rules and the edge-reinforcement
// condition ask of their partial utilisations.

#include <cstddef>
#include <vector>

class TValueDoublelist {
  public:
    void Add(double Value) { items_.push_back(Value); }
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

    // Checked: an index outside 0..Count-1 throws std::out_of_range.
    double Items(int Index) const { return items_.at(static_cast<size_t>(Index)); }
    double& operator[](int Index) { return items_.at(static_cast<size_t>(Index)); }
    double operator[](int Index) const { return items_.at(static_cast<size_t>(Index)); }

    std::vector<double>::const_iterator begin() const { return items_.begin(); }
    std::vector<double>::const_iterator end() const { return items_.end(); }

    // The smallest value; 2147483647 for an empty list, a value callers test against.
    double MinValue() const;
    // How many values differ from zero by more than 1e-12.
    int AnzahlValuesUngleichNull() const;

  private:
    std::vector<double> items_;
};
