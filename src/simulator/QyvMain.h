#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;

namespace platform {
class Launcher;
class PictureButton;
class SkinPictures;
class WindowDrag;
class WindowRegistry;
}  // namespace platform

namespace simulator {

class GerneralModule;

// What the start form works with, chosen by the composition root.
struct QyvMainServices {
    GerneralModule& gm;
    platform::Launcher& launcher;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
};

// Quillex's start form and home window: a borderless 600 x 450 picture form
// with the subject caption, three launchers (lectures, written test,
// on-machine test), their description box and the web link. Form_Load runs
// the start-up; the form lives for the whole run.
class QyvMain final : public QWidget {
    Q_OBJECT
public:
    explicit QyvMain(QyvMainServices services, QWidget* parent = nullptr);
    ~QyvMain() override;

    // Background, subject file, caption, description, in that order; ends
    // the program on a bad subject file. The database opens once the form
    // has been drawn (its key derivation takes longer than all the rest of
    // the start-up), and before any launcher acts.
    void Form_Load();

    // Opens the database unless it is open; ends the program when it cannot.
    void ensureDatabase();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    platform::PictureButton* addButton(const QString& name, const QString& stem, QRect rect);
    void connectLaunchers();
    void describe(int launcher);
    void restoreNormalPictures();
    void setLinkColour(const QColor& colour);

    void startLectures();
    void startWrittenTest();
    void startOnMachineTest();
    void openWebPage();

    QyvMainServices m_services;
    QPixmap m_background;
    std::array<platform::PictureButton*, 3> m_launchers{};
    platform::PictureButton* m_minPicture = nullptr;
    platform::PictureButton* m_offPicture = nullptr;
    QLabel* m_labPicture = nullptr;
    QPlainTextEdit* m_gnTxt = nullptr;
    QLabel* m_labWeb = nullptr;
    platform::WindowDrag* m_drag = nullptr;
    bool m_centred = false;
};

}  // namespace simulator
