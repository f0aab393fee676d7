/*
 * Pins the number of values TEnumTraits reports for TNachweistyp at 32.
 */
#include <gtest/gtest.h>

#include "PraxorTypeDefs.h"

TEST(TypeDefs, Placeholder) { EXPECT_EQ(TEnumTraits<TNachweistyp>::Count, 32); }
