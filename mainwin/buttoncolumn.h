#pragma once

#include <QObject>

#include <array>
#include <vector>

class ImageButton;
class QAction;
class QWidget;

// The column of image buttons between the two lists, the window's command bar: their pictures,
// places, tool tips and accessible names, and which of them are enabled. The window keeps the
// number of the button last pressed; a release over that same button asks for its command.
class ButtonColumn : public QObject
{
    Q_OBJECT

public:
    enum ButtonIndex {
        OpenButton,
        SaveButton,
        RemoveButton,
        UpButton,
        DownButton,
        FolderButton,
        SettingsButton,
        ButtonCount
    };

    // The buttons are the window's children; pressedButton is where it keeps the last press.
    ButtonColumn(QWidget *window, qint16 &pressedButton);

    ImageButton *button(int index) const { return m_buttons.at(index); }
    // Save, Remove, Move up and Move down, and the keys that follow them.
    void setPlayListButtonsEnabled(bool enabled);
    void addFollowingKey(QAction *key);
    // Adds the keys that run a button's command to its tool tip.
    void showKeys(int index, const QString &keys);
    // At a left in twips, each at its own top.
    void moveTo(int left);
    void raise();

signals:
    // A release over the button pressed last: its command is to run.
    void commandChosen(int index);

private:
    void released(int index);

    qint16 &m_pressedButton;
    std::array<ImageButton *, ButtonCount> m_buttons{};
    std::vector<QAction *> m_followingKeys;
};
