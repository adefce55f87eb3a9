/*
 * Plays a bar-code reader on the master side of a pseudo-terminal pair, while a port opens the
 * slave by its path. apontaPorta puts that path in the environment variable that
 * ComPort::devicePath reads, so it has to run before the port is opened. The window hands a typed
 * code to LeitorSimulado::envia and shows whether the line went out. An event filter on the
 * application brings the window up by shortcut. The window keeps a reference to the reader, which
 * must outlive it.
 */
#include "platform/serial/LeitorSimulado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/serial/SerialError.h"

namespace erp::serial {

LeitorSimulado::LeitorSimulado() {
    // O_NOCTTY keeps the terminal from becoming the process's controlling one, and O_CLOEXEC keeps
    // the descriptor out of programs it starts. The slave can be opened only after grantpt and
    // unlockpt.
    m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0) {
        // Saved first, because close may overwrite errno.
        const int erro = errno;
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        if (m_mestre >= 0) ::close(m_mestre);
        throw ESerialError(QStringLiteral("No pseudo-terminal for the simulated reader: %1")
                               .arg(QString::fromLocal8Bit(::strerror(erro))));
    }
    // ptsname may return null. m_escravo is then empty, and the test below stops before chmod is
    // given the null pointer.
    const char* nome = ::ptsname(m_mestre);
    m_escravo = QString::fromLocal8Bit(nome ? nome : "");
    // Only this user's programs may read the codes sent.
    if (m_escravo.isEmpty() || ::chmod(nome, S_IRUSR | S_IWUSR) != 0) {
        ::close(m_mestre);
        throw ESerialError(
            QStringLiteral("Cannot make the simulated reader's device %1 owner-only").arg(m_escravo));
    }
    ::fcntl(m_mestre, F_SETFL, ::fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    // Opened and closed once: from then on the pair reports when no port holds the device, and what is
    // sent meanwhile is lost, as with a reader on a closed port.
    const int escravo = ::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (escravo >= 0) ::close(escravo);
}

LeitorSimulado::~LeitorSimulado() {
    if (m_mestre >= 0) ::close(m_mestre);
}

// A variable set to an empty text counts as unset, as it does in ComPort::devicePath.
// apontaPorta(2) sets TORQA_SERIAL_COM2, so a port named COM2 then opens this device.
bool LeitorSimulado::apontaPorta(int numero) const {
    const QByteArray nome = "TORQA_SERIAL_COM" + QByteArray::number(numero);
    if (!qgetenv(nome.constData()).isEmpty()) return false;
    qputenv(nome.constData(), m_escravo.toLocal8Bit());
    return true;
}

void LeitorSimulado::descarta() {
    // What a port sent to the reader: nobody listens.
    char lixo[256];
    // The master is non-blocking, so read fails at once when nothing is left instead of waiting.
    while (::read(m_mestre, lixo, sizeof lixo) > 0) {
    }
}

bool LeitorSimulado::envia(const QString& codigo) {
    // A zero timeout only asks for the present state: a hang-up means that no port holds the
    // slave, and without POLLOUT there is no room to write.
    pollfd p{m_mestre, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLHUP | POLLERR)) || !(p.revents & POLLOUT)) return false;
    // Nothing else in this class reads the master, so what the port has written is cleared before
    // each send.
    descarta();
    const QByteArray linha = codigo.toLatin1() + "\r\n";
    ssize_t n;
    do {
        n = ::write(m_mestre, linha.constData(), size_t(linha.size()));
    } while (n < 0 && errno == EINTR);
    // A partial write counts as a failure: the code "789" makes a line of 5 bytes, and only a
    // result of 5 is success.
    return n == linha.size();
}

JanelaLeitorSimulado::JanelaLeitorSimulado(LeitorSimulado& leitor) : m_leitor(leitor) {
    setObjectName(QStringLiteral("JanelaLeitorSimulado"));
    setWindowTitle(QStringLiteral("Leitor de código de barras (demonstração)"));
    auto* v = new QVBoxLayout(this);
    auto* dica = new QLabel(QStringLiteral("Código (Enter envia, Esc fecha)"), this);
    auto* atalhoDica =
        new QLabel(QStringLiteral("Ctrl+Shift+L chama esta janela sobre qualquer tela."), this);
    atalhoDica->setEnabled(false);
    Codigo = new QLineEdit(this);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setMinimumWidth(420);
    dica->setBuddy(Codigo);
    Situacao = new QLabel(QStringLiteral("Dispositivo: %1").arg(leitor.dispositivo()), this);
    Situacao->setObjectName(QStringLiteral("Situacao"));
    v->addWidget(dica);
    v->addWidget(Codigo);
    v->addWidget(Situacao);
    v->addWidget(atalhoDica);
    // The window takes its size from the layout, so it adapts when the text in Situacao changes
    // length.
    v->setSizeConstraint(QLayout::SetFixedSize);
    connect(Codigo, &QLineEdit::returnPressed, this, &JanelaLeitorSimulado::envia);
    // Installed on the application, the filter also sees keys meant for other windows. Qt drops it
    // when this object is destroyed.
    qApp->installEventFilter(this);
}

void JanelaLeitorSimulado::chama() {
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modo = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // When the modality already fits, the window is not hidden; it is just raised and Codigo gets
    // the focus.
    if (modo != windowModality()) {
        // The modality of a shown window changes when it is shown again.
        hide();
        setWindowModality(modo);
    }
    show();
    raise();
    activateWindow();
    Codigo->setFocus();
}

bool JanelaLeitorSimulado::eventFilter(QObject* watched, QEvent* event) {
    // Each key press reaches the filter once per widget it travels up through: the window's own counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        (watched == QApplication::focusWidget() ||
         (!QApplication::focusWidget() && static_cast<QWidget*>(watched)->isWindow()))) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (QKeySequence(tecla->keyCombination()) == atalho()) {
            chama();
            // Returning true consumes the key, so the screen in front does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The field is emptied only after a successful send; a code that was not read stays there and
// Enter tries it again.
void JanelaLeitorSimulado::envia() {
    const QString codigo = Codigo->text();
    if (m_leitor.envia(codigo)) {
        Situacao->setText(QStringLiteral("Enviado: %1").arg(codigo));
        Codigo->clear();
    } else {
        Situacao->setText(
            QStringLiteral("Nenhuma porta aberta em %1: o código não foi lido.").arg(m_leitor.dispositivo()));
    }
}

} // namespace erp::serial
