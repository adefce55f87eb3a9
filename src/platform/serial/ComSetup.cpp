/*
 * Fills a dialog from a port's present settings and, on OK, writes the choices back through the
 * port's setters, showing the text of an ESerialError in the Erro label. Stop bits, parity and
 * flow control travel as list positions cast to and from their enums. A small light widget follows
 * lightsChanged and uses only its open flag. The dialog keeps a reference to the port, so the port
 * must outlive it.
 */
#include "platform/serial/ComSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "platform/serial/ComPort.h"
#include "platform/serial/SerialError.h"

namespace erp::serial {

namespace {
// The parent owns the box. The object name lets findChild and style sheets reach it.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}
} // namespace

ComSetupDialog::ComSetupDialog(ComPort& port, QWidget* parent) : QDialog(parent), m_port(port) {
    setObjectName(QStringLiteral("ComSetupDialog"));
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    QStringList portas{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                       QStringLiteral("COM4")};
    // Detected ports are listed by system location, a form that ComPort::devicePath passes through
    // unchanged. The four COM names are offered whether or not a device stands behind them.
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        if (!portas.contains(p.systemLocation())) portas << p.systemLocation();
    // A port name set elsewhere may be in neither group; it is put first so that the list can show
    // it.
    if (!portas.contains(port.port())) portas.prepend(port.port());
    Porta = lista(this, "Porta", portas);
    Porta->setEditable(true);
    Porta->setCurrentText(port.port());
    Velocidade = lista(this, "Velocidade",
                       {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                        QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400")});
    Velocidade->setCurrentText(QString::number(port.baudRate()));
    BitsDados = lista(this, "BitsDados",
                      {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    BitsDados->setCurrentText(QString::number(port.dataBits()));
    // The entries must stay in the order of StopBits, since the index is cast both ways: index 1,
    // "1,5", is OneAndHalf.
    BitsParada = lista(this, "BitsParada", {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")});
    BitsParada->setCurrentIndex(int(port.stopBits()));
    // Same order as Parity: index 2, "Ímpar", is Odd.
    Paridade = lista(this, "Paridade",
                     {QStringLiteral("Nenhum"), QStringLiteral("Par"), QStringLiteral("Ímpar"),
                      QStringLiteral("Marca"), QStringLiteral("Espaço")});
    Paridade->setCurrentIndex(int(port.parity()));
    // Same order as FlowControl: index 2, "Software", is XonXoff.
    ControleFluxo = lista(this, "ControleFluxo",
                          {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")});
    ControleFluxo->setCurrentIndex(int(port.flowControl()));
    Erro = new QLabel(this);
    Erro->setObjectName(QStringLiteral("Erro"));
    Erro->setWordWrap(true);
    Erro->setStyleSheet(QStringLiteral("color: #a00000"));
    Botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Botoes->setObjectName(QStringLiteral("Botoes"));
    connect(Botoes, &QDialogButtonBox::accepted, this, &ComSetupDialog::accept);
    connect(Botoes, &QDialogButtonBox::rejected, this, &ComSetupDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Porta"), Porta);
    form->addRow(QStringLiteral("Bits por segundo"), Velocidade);
    form->addRow(QStringLiteral("Bits de dados"), BitsDados);
    form->addRow(QStringLiteral("Bits de parada"), BitsParada);
    form->addRow(QStringLiteral("Paridade"), Paridade);
    form->addRow(QStringLiteral("Controle de fluxo"), ControleFluxo);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(form);
    tudo->addWidget(Erro);
    tudo->addWidget(Botoes);
}

// setPort only stores the name, while the other setters reach the driver at once if the port is
// open. On a closed port they just store, so a value the system refuses shows up at Open and not
// here.
void ComSetupDialog::accept() {
    try {
        m_port.setPort(Porta->currentText().trimmed());
        m_port.setBaudRate(Velocidade->currentText().toInt());
        m_port.setDataBits(BitsDados->currentText().toInt());
        m_port.setStopBits(StopBits(BitsParada->currentIndex()));
        m_port.setParity(Parity(Paridade->currentIndex()));
        m_port.setFlowControl(FlowControl(ControleFluxo->currentIndex()));
    } catch (const ESerialError& e) {
        Erro->setText(QString::fromUtf8(e.what()));
        // Leaving without QDialog::accept is what keeps the dialog on screen.
        return;
    }
    QDialog::accept();
}

ComLed::ComLed(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void ComLed::setPort(ComPort* port) {
    // The old connection goes first, so that two ports never drive one light. Disconnecting an
    // empty connection does nothing.
    disconnect(m_connection);
    m_connection = {};
    if (port)
        m_connection =
            connect(port, &ComPort::lightsChanged, this, [this](const SerialLights& l) { setOn(l.open); });
    // The signal tells only of later changes, so the present state is read once here.
    setOn(port && port->IsOpen());
}

void ComLed::setOn(bool on) {
    // lightsChanged also fires for each rx and tx blink with the open flag unchanged; those calls
    // must neither repaint nor emit changed.
    if (on == m_on) return;
    m_on = on;
    update();
    emit changed(on);
}

void ComLed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x20, 0x40, 0x20));
    p.setBrush(m_on ? QColor(0x20, 0xe0, 0x20) : QColor(0x20, 0x60, 0x20));
    // In the 14 by 14 widget this gives an 11 by 11 ellipse starting at 1,1, which leaves room for
    // the smoothed outline inside the edges.
    p.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

} // namespace erp::serial
