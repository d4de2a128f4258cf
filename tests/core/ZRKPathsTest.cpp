#include <gtest/gtest.h>

#include "core/ZRKPaths.h"

TEST (ZRKPaths, TheProductFolderIsTheMakersFolderThenTheProducts)
{
    const auto root = ZRKPaths::getApplicationDataFolder();

    EXPECT_EQ (ZRKPaths::getCompanyFolder(), root.getChildFile ("Halvorn"));
    EXPECT_EQ (ZRKPaths::getProductFolder(), root.getChildFile ("Halvorn/Vrex"));
    EXPECT_TRUE (ZRKPaths::getProductFolder().isDirectory());
}

TEST (ZRKPaths, AProductFileCreatesTheFolderButNeverTheFile)
{
    ZRKPaths::getCompanyFolder().deleteRecursively();

    const auto file = ZRKPaths::getProductFile ("global.settings");

    EXPECT_EQ (file.getParentDirectory(), ZRKPaths::getApplicationDataFolder().getChildFile ("Halvorn/Vrex"));
    EXPECT_TRUE (file.getParentDirectory().isDirectory());
    EXPECT_FALSE (file.exists());
}
