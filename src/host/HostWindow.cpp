/*
 * Builds a small window whose buttons open the loaded module's two screens, show the simulated
 * reader when there is one, and quit the application. The screen buttons go through call, which
 * turns a standard exception from an export into an error box instead of letting it run on into
 * Qt's event loop. The loader and the reader are borrowed: both must outlive the window, and the
 * module must be loaded before a screen button is pressed.
 */
#include "host/HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/ModuleLoader.h"
#include "platform/serial/LeitorSimulado.h"
#include "platform/ui/InterfaceLanguage.h"

namespace erp::host {

HostWindow::HostWindow(ModuleLoader& module, bool modal, const QString& user, const QString& database,
                       serial::LeitorSimulado* leitor)
    : m_module(module), m_modal(modal), m_leitor(leitor) {
    setWindowTitle(QStringLiteral("Compra de Gado — demonstração"));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Usuário: %1\nBanco: %2").arg(user, database), this);
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(info);
    auto* ordens = new QPushButton(QStringLiteral("Ordens de Compra"), this);
    auto* parametros = new QPushButton(QStringLiteral("Parâmetros"), this);
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    for (QPushButton* b : {ordens, parametros})
        layout->addWidget(b);
    if (m_leitor) {
        auto* leitorBotao =
            new QPushButton(QStringLiteral("Leitor de código de barras (demonstração)"), this);
        leitorBotao->setObjectName(QStringLiteral("LeitorSimulado"));
        layout->addWidget(leitorBotao);
        connect(leitorBotao, &QPushButton::clicked, this, &HostWindow::abreLeitor);
        // Made now: its key calls it from any screen.
        m_janelaLeitor = new serial::JanelaLeitorSimulado(*m_leitor);
    }
    // Added after the optional reader button, so it stays last with or without a reader.
    layout->addWidget(sair);
    connect(ordens, &QPushButton::clicked, this,
            [this] { call([this] { m_module.Ex_F_OrdemCompra(m_modal); }, this); });
    connect(parametros, &QPushButton::clicked, this,
            [this] { call([this] { m_module.Ex_F_Parametro(m_modal); }, this); });
    connect(sair, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    // The height comes from the layout's hint, so this has to follow the last addWidget.
    resize(360, sizeHint().height());
}

HostWindow::~HostWindow() {
    // The reader's window is created without a parent, so Qt does not delete it with this one. The
    // QPointer is null if it was never made or is already gone, and deleting null does nothing.
    delete m_janelaLeitor;
}

void HostWindow::abreLeitor() {
    if (m_janelaLeitor) m_janelaLeitor->chama();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // The module's screens are windows of their own; the host ends with its main window.
    event->accept();
    // main turns off quitting on the last closed window, so without this call the event loop would
    // go on running with no main window.
    qApp->quit();
}

void HostWindow::call(const std::function<void()>& exportCall, QWidget* parent) {
    try {
        exportCall();
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, ui::InterfaceLanguage::Caption(ui::MsgDlgType::Error),
                              QString::fromUtf8(e.what()));
    }
}

} // namespace erp::host
