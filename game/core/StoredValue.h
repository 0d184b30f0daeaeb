#pragma once
// An observable persisted value: a change asks the save system for a save,
// then tells the listeners the new value.
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

// Defined by the save system; a no-op while no save system exists. A
// document being read is filled in place and asks for nothing.
void RequestStoredValueSave();

namespace stored_value_detail {
template <class T> struct IsList : std::false_type {};
template <class U> struct IsList<std::vector<U>> : std::true_type {};
}  // namespace stored_value_detail

template <class T>
class StoredValue {
public:
    StoredValue() : value{} {}
    explicit StoredValue(T initial) : value(std::move(initial)) {}
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    const T& Value() const { return value; }

    // Lists compare by identity, as the game has always had it: assigning the
    // held list to itself is no change, any other list is one.
    void SetValue(const T& next) {
        if constexpr (stored_value_detail::IsList<T>::value) {
            if (&next == &value) return;
        } else {
            if (next == value) return;
        }
        value = next;
        RequestStoredValueSave();
        OnValueChanged.Invoke(value);
    }

    // The held value for changes in place (appending to a list). These are
    // neither saved nor announced; the caller saves afterwards.
    T& InPlace() { return value; }

    engine::Event<T> OnValueChanged;

private:
    T value;
};
