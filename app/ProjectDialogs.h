#pragma once
// The two dialogs of the project tree: naming a new position and editing the project's header data.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QDateEdit;
class QPushButton;
class TCustomProject;

// 302 x 105: one designation edit with OK and Cancel. OK refuses a designation that a position of
// the project already has (the dialog stays open).
class TFormAddPosition : public QDialog {
    Q_OBJECT
  public:
    explicit TFormAddPosition(QWidget* parent = nullptr);

    TCustomProject* Project = nullptr;
    // The proposed name going in, the accepted name coming out.
    std::string PositionName;

    void LoadResourceStrings();
    void btnOKClick();

    QLineEdit* edPosition = nullptr;
    QLabel* lblPosition = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// 374 x 264: construction project, construction member, office or company (several lines),
// responsible person and date.
class TFormEditProjekt : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEditProjekt(QWidget* parent = nullptr);

    TCustomProject* Project = nullptr;

    void Init();
    // Writes the inputs into the project (the project number stays as it is) and the office and
    // person into the options as defaults for new projects.
    void Save();

    QLineEdit* edBauvorhaben = nullptr;
    QLineEdit* edBauteil = nullptr;
    QPlainTextEdit* mmoProjektnummer = nullptr;
    QLineEdit* edBearbeiter = nullptr;
    QDateEdit* dtpDatum = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};
