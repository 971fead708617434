#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class CodeWindow;
class Failure;
struct FormatOptions;
struct PlayListFormat;
class FormatCatalogue;
class ImageButton;
class QLabel;
class QLineEdit;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Reporter;

// The format manager: lists the catalogue's formats and a last row "New Format", shows the
// selected format in five boxes, stores an edited format when another row is selected or OK is
// pressed, and deletes the selected format with its delete button. Modeless; the code legend
// opens and closes with it. It reaches the catalogue only through FormatCatalogue.
class SettingsForm : public QWidget
{
    Q_OBJECT

public:
    // Shows the one manager: loads a new one when none is open, otherwise only raises it.
    static SettingsForm *showFormatManager(QPointer<SettingsForm> &instance,
                                           FormatCatalogue &catalogue, Reporter &reporter,
                                           QWidget *parent);

    SettingsForm(FormatCatalogue &catalogue, Reporter &reporter, QWidget *parent = nullptr);
    ~SettingsForm() override;

    // Centres the manager, shows the legend, fills the list and shows the first row.
    void load();

    // The program is ending: stores as the window manager's close does, then closes whatever
    // the store's outcome (a failure is reported).
    void closeWithProgram();

    void FillFormatList();
    void ShowSelectedFormat();
    void SaveCurrentFormat();

    // Selects the new-format row (storing an edit first, as any row change does) and fills it
    // from format under name, or a free name made from it: OK then stores it.
    void startNewFormat(const QString &name, const PlayListFormat &format);

    bool Dirty() const { return m_dirty; }
    bool CodesShown() const { return m_codesShown; }
    int PendingSelection() const { return m_pendingSelection; }
    CodeWindow *codes() const;

signals:
    // The user closed the manager (OK, or the window manager's close) after it stored what it
    // showed; not when it closes with the program.
    void closedAfterStore();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Counts the runs of the manager's own procedures: a selection signal raised inside one of
    // them (a selection made in code, the list emptied) is not the user's and is ignored.
    class Busy
    {
    public:
        explicit Busy(int &depth) : m_depth(depth) { ++m_depth; }
        ~Busy() { --m_depth; }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        int &m_depth;
    };

    void onRowSelected();
    void onOk();
    // OK's storing; false when it failed (reported), and the manager then stays open.
    bool storeBeforeClosing();
    void onDelete();
    void deleteSelectedFormat();
    void onFormatNameChanged();
    void updateOkButton();
    // Refills the list when the catalogue's names differ from its rows (changed behind the
    // manager), keeping the selection on the same name. False when the selected format is gone.
    bool refreshIfChanged();
    void onStartFrom(int index);
    void fillNewFormat(const QString &name, const PlayListFormat &format);
    // name, or name and the first free number after it, so that filling stores no format over
    // another.
    QString freeFormatName(const QString &name);
    FormatOptions shownOptions() const;
    // The format's boxes and options; the name box is left as it is.
    void showFormat(const PlayListFormat &format);
    void showOptions(const FormatOptions &options);
    void setBoxText(QLineEdit *box, const QString &text);
    void setBoxText(QPlainTextEdit *box, const QString &text);
    void report(const Failure &failure);

    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;

    bool m_dirty = false;
    bool m_codesShown = false;
    int m_pendingSelection = 0;
    int m_busy = 0;
    bool m_closing = false;

    QPointer<CodeWindow> m_codeWindow;
    QListWidget *m_settingsList;
    ImageButton *m_deleteButton;
    QLineEdit *m_formatName;
    QLabel *m_nameRefusal;
    QLineEdit *m_extension;
    QPlainTextEdit *m_header;
    QLineEdit *m_body;
    QPlainTextEdit *m_footer;
    QPushButton *m_okButton;
    QComboBox *m_startFrom;
    QComboBox *m_escaping;
    QComboBox *m_separator;
    QLineEdit *m_comments;
    QComboBox *m_readAs;
    QSize m_formSize;     // twips: the band's rows decide the height
    QString m_filledName; // the name that the last filling put into FormatName
};
