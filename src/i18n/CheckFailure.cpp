/*
 * Composes the shown message of a check failure from the text table, with a layout chosen by where
 * the rule was broken.
 */
#include "i18n/CheckFailure.h"

#include "i18n/TextTable.h"

namespace cfq {

std::string CheckFailure::message(const TextTable& texts) const
{
    switch (place) {
    case Place::TableRow:
        // The row number is joined to both texts with no blank added here.
        return texts[text] + std::to_string(number) + texts[detail];
    case Place::FileLine:
    case Place::File: {
        std::string composed =
            (place == Place::FileLine ? withNumber(texts[text], number) : texts[text]) + " " + texts[detail];
        if (!quoted.empty())
            composed += " " + quoted;
        return composed;
    }
    case Place::None:
        break;
    }
    return texts[text];
}

} // namespace cfq
