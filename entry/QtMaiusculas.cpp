#include "entry/QtMaiusculas.h"

namespace gdvorn {

QValidator::State Maiusculas::validate(QString &texto, int &) const
{
    // QChar's capital is the one-letter one: a letter that has none stays as typed.
    for (QChar &c : texto)
        c = c.toUpper();
    return Acceptable;
}

} // namespace gdvorn
