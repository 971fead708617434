#pragma once

#include <QObject>

#include <array>

class ImageButton;
class QAction;
class WindowCommands;
class QLabel;
class QPainter;
class QWidget;

// The column between the two lists: the image buttons, the window's command bar, in front of
// the back picture, and the two shapes painted behind them. It makes the buttons' pictures,
// places, and shows each command's tool tip, name and enabled state. It keeps the number of
// the button last pressed; a release over that same button triggers its command.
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

    // The buttons are the window's children. Each button shows and triggers the command of its
    // place.
    ButtonColumn(QWidget *window, const WindowCommands &commands);

    // The button pressed last, which a release over it must match.
    qint16 pressedButton() const { return m_pressedButton; }
    ImageButton *imageButton(int index) const { return m_buttons.at(index); }
    QLabel *backPicture() const { return m_backPic; }
    // A press of the button from the keyboard: its release at its top left corner, then the
    // pointer off it, so that it shows its normal look again.
    void releaseByKey(int index);
    // At a left in twips, each part at its own top.
    void moveTo(int left);
    // The buttons in front of the window's other controls.
    void raiseButtons();
    // The shapes, onto the window's background.
    void paintShapes(QPainter &painter) const;

signals:
    // A mouse button released over the back picture, at y twips from its top.
    void backPictureReleased(int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonReleased(int index);

    qint16 m_pressedButton = 0;
    QLabel *m_backPic;
    // Twips: the left edges of the top's grey shape and of the teal one below the column.
    int m_topShapeLeft;
    int m_backshapeLeft;
    std::array<ImageButton *, ButtonCount> m_buttons{};
    std::array<QAction *, ButtonCount> m_actions{};
};
