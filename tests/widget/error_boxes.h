#pragma once
// The error boxes the game shows while this lives, kept as their texts
// instead of being shown.

#include <QString>
#include <string>
#include <vector>

#include "platform/toolkit/error_box.h"

namespace zekra::test {

class ErrorBoxes {
public:
    ErrorBoxes()
    {
        toolkit::setErrorBoxHandler([this](const QString& text) { texts_.push_back(text.toStdString()); });
    }
    ~ErrorBoxes() { toolkit::setErrorBoxHandler(nullptr); }
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
};

}  // namespace zekra::test
