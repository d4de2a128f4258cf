/*
 * A function-local static lets even start-up code in other files call get.
 */
#include "tables/ZRKVrexProgramConstants.h"

const ZRKVrexProgramConstants& ZRKVrexProgramConstants::get()
{
    static const ZRKVrexProgramConstants constants;
    return constants;
}
