#pragma once
// A test in a temporary game folder of its own, with the score file's bytes
// read and written there.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <optional>

#include "tests/support/game_folder.h"

namespace zekra::test {

class InScoreDir : public ::testing::Test {
protected:
    void SetUp() override { folder_.emplace(); }
    void TearDown() override { folder_.reset(); }

    static QByteArray scoreFile()
    {
        QFile file(QStringLiteral("VELKORA.dta"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeScoreFile(const QByteArray& bytes)
    {
        QFile file(QStringLiteral("VELKORA.dta"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private:
    std::optional<testing::TemporaryGameFolder> folder_;
};

}  // namespace zekra::test
