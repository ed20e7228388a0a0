// Finding the widgets of a dialog by name and answering modal dialogs from a timer.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kinsheet::test {

template<class W> W &child(QWidget *parent, const char *name)
{
    W *w = parent ? parent->findChild<W *>(QLatin1String(name)) : nullptr;
    if (!w)
        throw std::runtime_error(std::string("no widget ") + name);
    return *w;
}

inline void click(QWidget *dialog, const char *name)
{
    auto &button = child<QAbstractButton>(dialog, name);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
}

// Runs the answer on the modal dialog that the next call opens. The answer must close it.
template<class Dialog> void answerModal(std::function<void(Dialog &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        try {
            answer(*dialog);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        if (dialog->isVisible()) // a failed answer must not leave the test waiting
            dialog->reject();
    });
}

} // namespace kinsheet::test
