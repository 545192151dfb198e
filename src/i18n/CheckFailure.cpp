#include "i18n/CheckFailure.h"

#include "i18n/TextTable.h"

namespace cfq {

std::string CheckFailure::message(const TextTable& texts) const
{
    switch (place) {
    case Place::TableRow:
        return texts[text] + std::to_string(number) + texts[detail];
    case Place::FileLine: {
        std::string composed = withNumber(texts[text], number) + " " + texts[detail];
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
