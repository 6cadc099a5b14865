/*
 * Prints through the view because the storage carries no terminating zero.
 */
#include "ledger/ShortText.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const ShortText& text) {
    return out << text.view();
}
