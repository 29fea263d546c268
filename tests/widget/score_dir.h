#pragma once
// A fresh temporary directory as the current directory, since the game
// keeps its score file in the current one.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zekra::test {

class InScoreDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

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
    QTemporaryDir dir_;
    QString previous_;
};

}  // namespace zekra::test
