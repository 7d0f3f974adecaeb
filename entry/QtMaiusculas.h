#pragma once
// The capital-letter edits of the entry forms and lists: letters become capitals as they are typed, pasted
// or dropped, and as the program sets them.
//
// Each letter becomes its own capital where that capital is one letter; a letter whose capital is longer
// ("ß" -> "SS", the ligatures "ﬁ" and "ﬂ" of text copied from a PDF) is left as it is, for the field's text
// check to refuse. The text keeps its length, so the cursor stays where the key put it (every key typed next
// lands in order) and the text stays within the field's width.

#include <QValidator>

namespace gdvorn {

class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override;
};

} // namespace gdvorn
