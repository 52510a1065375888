// What a record's form number means, and the binyan a table number stands for. Every layer
// that tests a form or a table's binyan reads it from here.
#pragma once

#include <cstdint>

// Conjugation forms are 0 .. kModelForm - 1; the three filters pick one of them each.
constexpr uint16_t kInfinitiveForm = 0;
constexpr uint16_t kPast3msForm = 4;     // past, third person masculine singular
constexpr uint16_t kPresentMsForm = 21;  // present, masculine singular
// Forms kAdditionalFormOffset .. kModelForm - 1 are additional forms of the form
// (number - kAdditionalFormOffset), shown beside it.
constexpr uint16_t kAdditionalFormOffset = 50;
constexpr uint16_t kModelForm = 98;              // the table's model verb
constexpr uint16_t kRootForm = 99;               // the verb's root
constexpr uint16_t kFirstTranslationForm = 100;  // this and later: translation records

// A conjugation form: one of the forms a table lays out (not model, root or translation).
constexpr bool IsConjugationForm(uint16_t form) {
    return form < kModelForm;
}

// The binyan of a table number: its first decimal digit (tables are 10000..79999, so binyans
// 1..7; 0 for table number 0).
constexpr uint8_t BinyanOfTable(uint32_t tableNumber) {
    while (tableNumber >= 10) {
        tableNumber /= 10;
    }
    return static_cast<uint8_t>(tableNumber);
}
