/*
 * Pins down how the two-level dictionary reads: indexing with an outer key creates an empty inner
 * dictionary, while ContainsKey only looks.
 */
#include <string>

#include <gtest/gtest.h>

#include "util/MultiKeyDictionary.h"

namespace capy {
namespace {

TEST(MultiKeyDictionary, IndexerCreatesOnReadAndContainsKeyAddsNothing) {
    MultiKeyDictionary<std::string, int, float> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("absent", 1));
    EXPECT_FALSE(dictionary.ContainsKey("absent"));
    EXPECT_EQ(dictionary.size(), 0u);

    // Reading is enough to add "cells", so the size becomes 1 while its inner dictionary stays
    // empty.
    EXPECT_TRUE(dictionary["cells"].empty());
    EXPECT_EQ(dictionary.size(), 1u);
    EXPECT_TRUE(dictionary.ContainsKey("cells"));
    EXPECT_FALSE(dictionary.ContainsKey("cells", 3));
    EXPECT_EQ(dictionary.size(), 1u);

    dictionary["cells"][3] = 0.5f;
    EXPECT_TRUE(dictionary.ContainsKey("cells", 3));
    EXPECT_EQ(dictionary["cells"].at(3), 0.5f);
    EXPECT_EQ(dictionary.size(), 1u);

    // Erasing the outer key drops its inner entries too, including the 0.5 stored under 3.
    dictionary.erase("cells"); // the outer dictionary's own operations remain
    EXPECT_FALSE(dictionary.ContainsKey("cells", 3));
}

} // namespace
} // namespace capy
