/*
 * Looks up a taxpayer's registration by document and state and lets the user settle its address.
 * ConsultaNovoCNPJ shows the form modally; cxButton1Click runs ConsultaCNPJ, which has
 * ExecutaConsultaCadastro fetch the XML from a database cache, an HTTP service or a local
 * component, and then checks the CEP through TF_CEP. XMLCadastro carries the record between these
 * steps and _Resultado the outcome. b_confirmarClick may replace the address with the one found
 * for the CEP before it closes the form.
 */
#include "integrations/U_SEFAZ.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "forms/Rotinas.h"
#include "integrations/U_CEP.h"
#include "platform/db/Query.h"
#include "platform/net/Encoding.h"
#include "platform/net/HttpClient.h"
#include "platform/nfe/SpdNFe.h"
#include "platform/os/Os.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

namespace {

// Longest answer, in characters, that is put in the cache; a longer one is still used but is
// fetched again next time.
constexpr int kLimiteCache = 4000;
constexpr int kTimeoutMensageiro = 12000;

// Leaves the query closed, so the caller can bind parameters before opening or executing it.
void prepara(erp::db::Query& q, const QString& sql) {
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().SetText(sql);
}

// Keeps a value from breaking the query string: "A&B" becomes "A%26B". The encoded form is pure
// ASCII, so fromLatin1 loses nothing.
QString urlValor(const QString& valor) {
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// Applied to free text such as names, streets and cities; codes and numbers are taken as they
// stand.
QString decodifica(const QString& texto) {
    return erp::net::percentDecode(texto);
}

// The city's name for an IBGE code within a state; empty when none.
QString cidadePeloIbge(const QString& cMun, const QString& uf) {
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().SetText(QStringLiteral(
        "select descricao from torqa_fin.cidade where codigo_municipio_ibge = :CMUN and uf = :UF"));
    q.ParamByName(QStringLiteral("CMUN")).SetValue(cMun);
    q.ParamByName(QStringLiteral("UF")).SetValue(uf);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0)->AsString();
}

// Address members of one registration block; the city falls back to the IBGE code when "xMun" says
// nothing, which needs the whole answer to know whether the tags occur at all.
void leEndereco(const QString& bloco, const QString& resposta, const QString& uf, TXMLCadastro& c) {
    c.Endereco = decodifica(GetValueTag(QStringLiteral("xLgr"), bloco));
    // The complement is joined to the street, so "Rua A" and "Sala 2" give "Rua A, Sala 2"; the
    // house number stays in a field of its own.
    const QString complemento = decodifica(GetValueTag(QStringLiteral("xCpl"), bloco));
    if (!complemento.isEmpty()) c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = decodifica(GetValueTag(QStringLiteral("xBairro"), bloco));
    if (resposta.contains(QLatin1String("<xMun>")))
        c.Cidade = decodifica(GetValueTag(QStringLiteral("xMun"), bloco));
    // A lone hyphen counts as no city. The database is asked only if the answer carries a city
    // code at all.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && resposta.contains(QLatin1String("<cMun>")))
        c.Cidade = cidadePeloIbge(GetValueTag(QStringLiteral("cMun"), bloco), uf);
}

// Overwrites each of its fields, leaving empty those whose tag is absent, so one registration's
// identification never carries over to the next. It also sets UF, which callers need before they
// call leEndereco.
void leIdentificacao(const QString& bloco, TXMLCadastro& c) {
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
    c.Nome = decodifica(GetValueTag(QStringLiteral("xNome"), bloco));
    c.Fantasia = decodifica(GetValueTag(QStringLiteral("xFant"), bloco));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
    c.IE = GetValueTag(QStringLiteral("IE"), bloco);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
    c.UF = GetValueTag(QStringLiteral("UF"), bloco);
}

// Strips the error markers and separators so that the remaining text can be shown. The order
// matters: removal ignores case, so taking out "EXCEPTION" first would leave "EspdManNFe" of the
// longer name behind. "EspdManNFeException|X;" ends as "X".
QString semExcecao(QString texto) {
    for (const char* marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        texto.remove(QString::fromLatin1(marca), Qt::CaseInsensitive);
    return texto;
}

} // namespace

// Plain text search, not an XML parser: it pairs the first opening tag with the first closing tag
// of that name, and an opening tag with attributes is not found. In "<UF>SP</UF>" the value starts
// at 4 and the closing tag at 6, which gives "SP".
QString GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(QStringLiteral("</") + sTag + QLatin1Char('>'));
    if (inicio < 0 || fim < 0) return {};
    const qsizetype de = inicio + abre.size();
    // An empty element, or a closing tag that stands before the opening one, yields empty text, so
    // callers cannot tell these from an absent tag.
    return fim > de ? sXML.mid(de, fim - de) : QString();
}

// The text sought comes first, the reverse of QString::contains, and case matters.
bool FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString, Qt::CaseSensitive);
}

// Builds the form with the result panel in place; FormCreate and FormShow rely on this full layout
// for their heights.
TF_SEFAZ::TF_SEFAZ(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    setStyleSheet(QStringLiteral("TF_SEFAZ { background: white; }"));

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    LUF = new QLabel(QStringLiteral("UF"), this);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    // Starts without a state, so that the user picks one instead of accepting the first in the
    // list.
    cmbUF->setCurrentIndex(-1);
    cmbUF->installEventFilter(this);
    LTipoDocumento = new QLabel(this);
    LTipoDocumento->setObjectName(QStringLiteral("LTipoDocumento"));
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    cxButton1 = new QPushButton(QStringLiteral("&Prosseguir"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    topo->addWidget(LUF, 0, 0);
    topo->addWidget(LTipoDocumento, 0, 1);
    topo->addWidget(cmbUF, 1, 0);
    topo->addWidget(edDocumento, 1, 1);
    topo->addWidget(cxButton1, 1, 2);
    topo->setColumnStretch(1, 1);
    raiz->addLayout(topo);

    LProgressoTitulo = new QLabel(QStringLiteral("Progresso da Consulta:"), this);
    LProgresso = new QLabel(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."), this);
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    LProgresso->setStyleSheet(QStringLiteral("color: blue;"));
    LProgresso->setWordWrap(true);
    raiz->addWidget(LProgressoTitulo);
    raiz->addWidget(LProgresso);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QGridLayout(Panel1);
    LNome = new QLabel(QStringLiteral("Nome:"), Panel1);
    L_nome = new QLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    LEndereco = new QLabel(QStringLiteral("Endereço:"), Panel1);
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    // Makes the address from the registration the default choice, which b_confirmarClick leaves
    // untouched.
    R_endereco1->setChecked(true);
    LEnderecoCep = new QLabel(QStringLiteral("Endereço referente ao CEP:"), Panel1);
    L_cep = new QLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    b_confirmar = new QPushButton(QStringLiteral("C&onfirmar"), Panel1);
    b_confirmar->setObjectName(QStringLiteral("b_confirmar"));
    // Stays disabled until a query has produced something to confirm.
    b_confirmar->setEnabled(false);
    painel->addWidget(LNome, 0, 0);
    painel->addWidget(L_nome, 0, 1, 1, 2);
    painel->addWidget(LEndereco, 1, 0);
    painel->addWidget(R_endereco1, 1, 1, 1, 2);
    painel->addWidget(LEnderecoCep, 2, 0);
    painel->addWidget(L_cep, 2, 1);
    painel->addWidget(R_endereco2, 3, 1, 1, 2);
    painel->addWidget(b_confirmar, 4, 2, Qt::AlignRight);
    painel->setColumnStretch(2, 1);
    raiz->addWidget(Panel1);
    raiz->addStretch(1);
    resize(560, 300);

    connectHandler(cxButton1, &QPushButton::clicked, this, &TF_SEFAZ::cxButton1Click);
    connectHandler(b_confirmar, &QPushButton::clicked, this, &TF_SEFAZ::b_confirmarClick);
}

// Defaulted here, where U_CEP.h supplies the complete TF_CEP needed to destroy what _F_CEP holds.
TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::FormCreate() {
    // Remembers the height with the panel included: FormShow shrinks from it and cxButton1Click
    // returns to it.
    v_Height = height();
    // Lives as long as the form because b_confirmarClick still reads the Dados of the look-up made
    // by cxButton1Click.
    _F_CEP = std::make_unique<TF_CEP>();
}

void TF_SEFAZ::FormShow() {
    LTipoDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    // Measured before the panel is hidden. With a full height of 300 and a panel of 120, the form
    // opens at 180.
    const int painel = Panel1->sizeHint().height();
    Panel1->hide();
    resize(width(), v_Height - painel);
    // Comes after the resize, since rect() must already have the reduced size for the form to be
    // centred.
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

bool TF_SEFAZ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbUF && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only keys that produce a printable character are handled; arrows, Tab and Enter pass on
        // and keep working.
        if (!key->text().isEmpty() && key->text().front().isPrint()) {
            QChar c = key->text().front();
            cmbUFKeyPress(c);
            // A character set to null by cmbUFKeyPress means "swallow this key"; returning true
            // keeps it from the combo box.
            if (c.isNull()) return true;
        }
    }
    return erp::ui::TForm::eventFilter(watched, event);
}

// Rejects whatever character was typed, so the state is chosen from the list and not by letters.
void TF_SEFAZ::cmbUFKeyPress(QChar& Key) {
    Key = QChar();
}

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    default:
        return QStringLiteral("CNPJ");
    }
}

// Clears the last record, so a new query shows nothing of it, and sets the result to -1, the value
// for "no usable answer".
void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso->setText(texto);
    // Repaints at once, because the query that follows runs in the same thread and would hold up
    // an ordinary update.
    LProgresso->repaint();
}

// Fetches and parses one registration. Failures within the try block, and a company without
// parameters, come back as an empty SituacaoRetorno with the reason in MotivoRetorno. The queries
// before the try block can still throw, which ConsultaCNPJ catches.
void TF_SEFAZ::ExecutaConsultaCadastro(const QString& Documento, const QString& UF, TXMLCadastro& Cadastro) {
    erp::db::Query empresa;
    prepara(
        empresa,
        QStringLiteral(
            "select e.cgc, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, "
            "p.mensageiro, "
            "P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, E.UF, e.codigo_empresa "
            "from torqa_fis.empresa e, torqa_nfe.parametros p "
            "where e.codigo_empresa = p.codigo_empresa and e.codigo_empresa = torqa.pkg_torqa.get_empresa"));
    empresa.Open();
    if (empresa.Eof()) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    // Reads from the open company row through a reference, so empresa must stay open on that row
    // while this is in use.
    const auto valor = [&empresa](const char* campo) {
        return empresa.FieldByName(QString::fromLatin1(campo))->AsString();
    };
    const QString cnpjEmpresa = valor("CGC");
    const QString host = valor("EDOC_HOST").trimmed();
    const QString porta = valor("EDOC_PORTA");
    const QString grupo = valor("EDOC_GRUPO");
    const QString mensageiro = valor("MENSAGEIRO");
    // A host that already names its scheme is kept; otherwise plain http is put in front. The port
    // is appended in both cases.
    const QString base = host.startsWith(QLatin1String("http"))
                             ? host + QLatin1Char(':') + porta
                             : QStringLiteral("http://") + host + QLatin1Char(':') + porta;

    erp::db::Query cache;
    // Only an answer from the last 24 hours for the same document and state is reused.
    prepara(cache, QStringLiteral("select xml from TORQA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF "
                                  "and data >= (sysdate - 1)"));
    cache.ParamByName(QStringLiteral("pCNPJ")).SetValue(Documento);
    cache.ParamByName(QStringLiteral("pUF")).SetValue(UF);
    cache.Open();
    QString guardado = cache.Eof() ? QString() : cache.Fields(0)->AsString();
    // Stored text without a status code is no usable answer, so it is dropped and the service is
    // asked again.
    if (GetValueTag(QStringLiteral("cStat"), guardado).isEmpty()) guardado.clear();
    const bool doCache = !guardado.isEmpty();

    erp::net::HttpClient http;
    http.setResponseLimit(erp::nfe::TspdNFe::limiteResposta(), QStringLiteral("consulta de cadastro"));
    // "M" only adds the headers, login and timeout; the request itself is the one made further
    // down for each mode except "N".
    if (mensageiro == QLatin1String("M")) {
        http.clearHeaders();
        http.setHeader("encode", "true");
        http.setHeader("cnpj", cnpjEmpresa.toUtf8());
        http.setHeader("grupo", grupo.toUtf8());
        http.setBasicAuth(valor("EDOC_USUARIO"), valor("EDOC_SENHA"));
        http.setTimeout(kTimeoutMensageiro);
    }

    try {
        if (doCache) {
            Cadastro.XML = guardado;
        } else {
            // "N" queries through the local component. Any other value, an empty one included,
            // goes over HTTP.
            if (mensageiro != QLatin1String("N")) {
                const QString url = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") +
                                    urlValor(grupo) + QStringLiteral("&cnpj=") + urlValor(cnpjEmpresa) +
                                    QStringLiteral("&CNPJConsCad=") + urlValor(Documento) +
                                    QStringLiteral("&UF=") + urlValor(UF);
                Cadastro.XML = http.get(url).text();
            } else {
                erp::nfe::TspdNFe componente;
                componente.DiagnosticMode = false;
                componente.AtualizarArquivoServidores = false;
                const QString arquivo =
                    QDir(erp::os::hostProgramFolder()).filePath(QStringLiteral("nfeConfig.ini"));
                if (QFileInfo::exists(arquivo)) {
                    componente.AtualizarArquivoServidores = false;
                    componente.LoadConfig(arquivo);
                    // Set after LoadConfig, so the current company's data has the last word over
                    // what the file may contain. Without the file none of this is set and the
                    // query still runs.
                    componente.CNPJ = cnpjEmpresa;
                    componente.UF = valor("UF");
                    componente.CaminhoCertificado = valor("CAMINHO_CERTIFICADO");
                    componente.SenhaCertificado = valor("SENHA_CERTIFICADO");
                }
                Cadastro.XML = componente.ConsultarCadastro(Documento, QStringLiteral("CNPJ"), UF);
            }
            // Only answers that fit and carry a status code are cached, so an error text is not
            // served again for a day.
            if (Cadastro.XML.size() <= kLimiteCache &&
                !GetValueTag(QStringLiteral("cStat"), Cadastro.XML).isEmpty()) {
                erp::db::Query grava;
                // Runs as one block: purge old rows, remove this key's row, insert the new one,
                // which leaves a single row for the pair. The purge goes by calendar day and the
                // read by hours: at noon today a row from 10:00 yesterday is 26 hours old, no
                // longer read but not yet purged.
                prepara(grava,
                        QStringLiteral(
                            "begin\n"
                            "delete TORQA.CACHE_CADASTRO where data <= trunc(sysdate-2);\n"
                            "delete TORQA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;\n"
                            "insert into TORQA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);\n"
                            "end;"));
                grava.ParamByName(QStringLiteral("pCNPJ")).SetValue(Documento);
                grava.ParamByName(QStringLiteral("pUF")).SetValue(UF);
                grava.ParamByName(QStringLiteral("pXML")).SetValue(Cadastro.XML);
                grava.ExecSQL();
            }
        }

        // Error texts are recognised before the tags are read. The cleaned text becomes the
        // reason, and the empty SituacaoRetorno makes ConsultaCNPJ return -1.
        if (FindString(QStringLiteral("EXCEPTION"), Cadastro.XML) ||
            FindString(QStringLiteral("EspdManNFeException"), Cadastro.XML)) {
            Cadastro.SituacaoCadastro.clear();
            Cadastro.SituacaoRetorno.clear();
            Cadastro.MotivoRetorno = semExcecao(Cadastro.XML);
            return;
        }
        // Takes the first registration only; for an answer with several, ConsultaCNPJ goes through
        // the XML again.
        const QString bloco = GetValueTag(QStringLiteral("infCad"), Cadastro.XML);
        leIdentificacao(bloco, Cadastro);
        Cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), Cadastro.XML);
        Cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), Cadastro.XML);
        // Must follow leIdentificacao, because Cadastro.UF is needed to find the city by its code.
        leEndereco(bloco, Cadastro.XML, Cadastro.UF, Cadastro);
        Cadastro.CEP = SomenteNumeros(GetValueTag(QStringLiteral("CEP"), bloco));
    } catch (const std::exception& e) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

// Returns 0 when the registration chosen has situation "1", 1 when it has another, and -1 when the
// answer is neither 111 nor 112. For 111 the record already parsed is used; for 112 the
// registrations in the XML are gone through one by one.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro lido;
    try {
        ExecutaConsultaCadastro(_Documento, UF, lido);
        XMLCadastro.XML = lido.XML;
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") +
                  XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        // An empty status fails both comparisons below, so a failed query ends as -1.
        XMLCadastro.SituacaoRetorno.clear();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }

    const auto mostraEndereco = [this] {
        L_nome->setText(XMLCadastro.Nome);
        R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ') +
                             XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-') +
                             XMLCadastro.UF);
        L_cep->setText(XMLCadastro.CEP);
    };

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const QString xml = XMLCadastro.XML;
        const QString situacao = XMLCadastro.SituacaoRetorno;
        const QString motivo = XMLCadastro.MotivoRetorno;
        // The full record is taken over only for 111; before this XMLCadastro held just the XML,
        // the status and its reason.
        XMLCadastro = lido;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = situacao;
        XMLCadastro.MotivoRetorno = motivo;
        if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
        mostraEndereco();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (XMLCadastro.SituacaoRetorno != QLatin1String("112")) return -1;

    erp::db::Query cliente;
    // Digits of the state registration on file for this document, used below to recognise the
    // matching entry in the answer. Both documents are reduced to digits, so punctuation does not
    // matter.
    prepara(cliente,
            QStringLiteral("select torqa.so_numero(c.inscricao_estadual) IE from torqa_fin.cliente c "
                           "where torqa.so_numero(c.cgc) = torqa.so_numero(:CNPJ)"));
    cliente.ParamByName(QStringLiteral("CNPJ")).SetValue(CNPJ);
    cliente.Open();
    const QString ieCliente = cliente.Eof() ? QString() : cliente.Fields(0)->AsString();

    // A 112 answer without any registration leaves the result as it starts.
    int resultado = 0;
    // A reference into XMLCadastro, so the loop may fill its other fields but must not replace XML
    // or the whole record; the positions found would no longer fit.
    const QString& xml = XMLCadastro.XML;
    const QString fecha = QStringLiteral("</infCad>");
    qsizetype de = 0;
    for (;;) {
        const qsizetype fim = xml.indexOf(fecha, de);
        if (fim < 0) break;
        qsizetype inicio = xml.indexOf(QStringLiteral("<infCad>"), de);
        // If no plain opening tag stands before this closing tag, the block starts where the last
        // one ended.
        if (inicio < 0 || inicio > fim) inicio = de;
        const QString bloco = xml.mid(inicio, fim + fecha.size() - inicio);
        // Moves past the closing tag, so each round advances and the loop ends when none is left.
        de = fim + fecha.size();
        leIdentificacao(bloco, XMLCadastro);
        if (bloco.contains(QLatin1String("<ender>"))) {
            // Uses the UF that leIdentificacao has just set from this same block.
            leEndereco(bloco, xml, XMLCadastro.UF, XMLCadastro);
            XMLCadastro.CEP = GetValueTag(QStringLiteral("CEP"), bloco);
            if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
            mostraEndereco();
        }
        resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
        // Stops at the first active registration or at the customer's own. With situations 0, 1, 1
        // the second ends the loop and gives 0; with 0, 0 and no matching registration number, the
        // last one stays in XMLCadastro and gives 1.
        if (XMLCadastro.SituacaoCadastro == QLatin1String("1") || XMLCadastro.IE == ieCliente) break;
    }
    return resultado;
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    // Blocks until the form closes; the clicks made meanwhile set _Resultado, and the record is
    // left in XMLCadastro.
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::cxButton1Click() {
    // Starts from ConsultaCNPJ's -1, 0 or 1; the values 3 (CEP not found) and 9 (CEP service out
    // of reach) can only come from the CEP look-up below.
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    if (_Resultado == -1 || _Resultado == 0 || _Resultado == 1) {
        progresso(QStringLiteral("Validando CEP..."));
        // Without a CEP there is nothing to validate, and the result of the registration query
        // stands.
        if (!XMLCadastro.CEP.isEmpty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso(QStringLiteral("CEP não encontrado!"));
                // With no address for the CEP, only the one from the registration can be chosen.
                R_endereco2->setEnabled(false);
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                _Resultado = 3;
                break;
            case 0: {
                const TDadosCEP& d = _F_CEP->Dados;
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                R_endereco2->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') +
                                     d.Municipio + QLatin1Char('-') + d.UF);
                _Resultado = 0;
                break;
            }
            case 9:
                progresso(
                    QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                   "Internet e tente consultar novamente."));
                _Resultado = 9;
                break;
            default:
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        // Returns to the full height so that the panel hidden by FormShow fits again.
        resize(width(), v_Height);
        Panel1->show();
        b_confirmar->setEnabled(true);
    } else if (_Resultado == 9 || _Resultado == -1) {
        // Yes leaves the form open with the focus on the state, ready for another try; any other
        // answer closes it as cancelled.
        if (erp::ui::dialogs().MessageDlg(QStringLiteral("Deseja efetuar nova consulta?"),
                                          erp::ui::MsgDlgType::Confirmation,
                                          erp::ui::MsgDlgButtons::YesNo) == erp::ui::DialogResult::Yes)
            cmbUF->setFocus();
        else
            SetModalResult(erp::ui::mrCancel);
    }
}

void TF_SEFAZ::b_confirmarClick() {
    // Takes the street, district, city and state found for the CEP. With the first option the
    // record stays as the registration gave it.
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registration's address, and the CEP data copied here brings
        // none to replace it.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(erp::ui::mrOk);
}
