/*
 * Works out, per bank and payment-modality code, which tabs, panels and fields of a payment form
 * show, which are enabled, what captions they carry and which defaults the row receives. It acts
 * on an in-memory model: Tela keeps control states by name, Linha keeps the row's values and a log
 * of writes, and Pagina joins both with the bank, layout and title of the context.
 * AjustaTelaModalidade calls the bank's adjust function, then AjustaCampos for the database-list
 * banks, and ends with cauda, which reads the resulting visibility to fill or clear the favoured
 * party. MostraTabBanco has to come before it for a bank, because a control without a recorded
 * state counts as visible. The remaining functions supply the modality catalogues, the refusals
 * before saving and the SQL of some lookup lists.
 */
#include "payment_modalities/PaginasModalidade.h"

namespace erp::payment_modalities {

namespace {

// Captions here hold accented letters, so they must be decoded as UTF-8; reading them as Latin-1
// would turn "ç" into two characters. Plain control and column names work through it too.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

const QString kModalidade = QStringLiteral("MODALIDADE_PAGAMENTO");
// Holds the clearing chamber. Banrisul, Sofisa and Sicoob rows receive 700, 018 or (Banrisul PIX)
// 009 here, while the Safra radio group stores its own 01, 02 and 03 in the same column.
const QString kCamara = QStringLiteral("CODIGO_COMPENSACAO");
const QString kBancoForn = QStringLiteral("CODIGO_BANCO_FORNECEDOR");
// Several unrelated choices land in this column: the DOC purpose, the 98 of bar-code taxes, and
// the PIX radio groups of Itaú, Bradesco and Sofisa. A change of default for one modality must not
// leak into the others.
const QString kFinalidadeDoc = QStringLiteral("FINALIDADE_DOC");

// Exact comparison, unlike emGrupo, which looks for the code inside a longer text. Use it where a
// partial or empty code must not match.
bool igual(const QString& codigo, const char* outro) {
    return codigo == QLatin1String(outro);
}
// Exact test against several codes; an empty code matches only if the list itself has an empty
// entry. The three-digit Citibank codes are tested this way rather than with emGrupo.
bool umDe(const QString& codigo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codigo == QLatin1String(c)) return true;
    return false;
}

// Decodes as Latin-1, which suits column and control names because they are plain ASCII; accented
// captions go through s instead. The name lists below are built with it while the program starts,
// so it has to stay defined above them.
QStringList nomes(std::initializer_list<const char*> lista) {
    QStringList r;
    for (const char* n : lista)
        r << QString::fromLatin1(n);
    return r;
}

// The favoured account of a modality row.
const QStringList kContaFavorecido =
    nomes({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
           "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
// The four blocks of the typed line are cleared together with the slip dates wherever a modality
// without a slip is chosen, so that no half of an earlier slip stays in the row.
const QStringList kBlocos = nomes(
    {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"});
const QStringList kDatasBoleto = nomes({"DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
// Includes TIPO_CONTRIBUINTE, so clearing this list also undoes the value 2 that AjustaCampos
// writes at its start; only paths that skip this list keep that default.
const QStringList kTributos =
    nomes({"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE",
           "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES", "CODIGO_PARAMETRO_PAG_INSS",
           "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});

// Writes a null for each column through Pagina::escreve, so a row that may not be written stays as
// it is. Each null is logged as a write of its own, even for a column that was already empty.
void limpa(Pagina& p, const QStringList& colunas) {
    for (const QString& c : colunas)
        p.escreve(c, QVariant());
}

// Where a panel of the common tail lies: it shows when it and every container up to its bank tab do.
const std::map<QString, QString>& pais() {
    // Built once at first use. The keys and parents must match the control names letter by letter,
    // including irregular spellings such as PnlBanrisulFavorecido and tabBanrisul, or the walk in
    // mostrado ends early and the panel counts as shown although its bank tab is hidden.
    static const std::map<QString, QString> m = [] {
        std::map<QString, QString> r;
        auto liga = [&](const char* filho, const char* pai) { r[s(filho)] = s(pai); };
        liga("pnlFavorecidoBB", "TabBrasil");
        liga("pnlDadosFavorecidoBB", "pnlFavorecidoBB");
        liga("pnlFavorecidoSantander", "TabSantander");
        liga("pnlDadosFavorecidoSantander", "pnlFavorecidoSantander");
        liga("pnlFavorecidoItau", "TabItau");
        liga("pnlDadosFavorecidoItau", "pnlFavorecidoItau");
        liga("pnlFavorecidoReal", "TabReal");
        liga("pnlDadosFavorecidoReal", "pnlFavorecidoReal");
        liga("pnlFavorecidoUnb", "TabUnibanco");
        liga("pnlDadosFavorecidoUnb", "pnlFavorecidoUnb");
        liga("pnlFavorecidoCtb", "TabCitibank");
        liga("pnlDadosFavorecidoCtb", "pnlFavorecidoCtb");
        liga("pnlFavorecidoBradesco", "TabBradescoCNAB240");
        liga("pnlDadosFavorecidoBradesco", "pnlFavorecidoBradesco");
        liga("PnlFavorecidoSicoob", "TbSSicoob");
        liga("PnlFavorecidoCPF_CNPJSicoob", "TbSSicoob");
        liga("PnlBanrisulFavorecido", "tabBanrisul");
        liga("PnlSafraFavorecido", "tabSafra");
        liga("pnlSofisaFavorecido", "tabSofisa");
        return r;
    }();
    return m;
}

// Climbs from the control to its bank tab and stops at the first hidden link.
// pnlDadosFavorecidoBB, for instance, needs itself, pnlFavorecidoBB and TabBrasil visible. A name
// without a parent ends the climb, so a bank tab is judged by itself alone. The parent map must
// stay free of cycles, or the loop would not end.
bool mostrado(const Tela& t, const QString& nome) {
    QString n = nome;
    while (!n.isEmpty()) {
        if (!t.visivel(n)) return false;
        auto it = pais().find(n);
        n = it == pais().end() ? QString() : it->second;
    }
    return true;
}

// F and D of a bank: the favoured panel and the favoured-data panel inside it.
void favorecido(Tela& t, const char* f, const char* d, bool mostraF, bool mostraD) {
    // The two flags are recorded independently; the inner panel may be marked visible while the
    // outer one is hidden. That is why cauda asks mostrado, which checks the containers, and not
    // visivel.
    t.mostra(s(f), mostraF);
    t.mostra(s(d), mostraD);
}

// Sets the flag of each listed item to whether the code is in that item's list, so an item left on
// by an earlier code is turned off again. Items that are not listed keep their flag, and an empty
// code turns off the listed ones.
void itensPorCodigo(Tela& t, const QString& grupo, const QString& codigo,
                    const std::vector<std::pair<int, QStringList>>& itens) {
    for (const auto& [item, codigos] : itens)
        t[grupo].itens[item] = codigos.contains(codigo);
}

// Chooses an item of a data-bound radio group from code; the data link writes its value.
void escolhe(Pagina& p, const char* grupo, int item, const char* coluna, const char* valor) {
    // The item is selected even when the row cannot be written, because only the column write
    // passes through the guard in Pagina::escreve. The item index and the column value must
    // therefore describe the same option, since nothing here derives one from the other.
    p.tela[s(grupo)].item = item;
    p.escreve(s(coluna), s(valor));
}

// ---- Banco do Brasil ------------------------------------------------------------------------------------
const QStringList kSubBB = nomes({"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"});
// The complete set of panels that tributos switches on the tax tab. A panel added to the form but
// not to this list would keep the state of the previous code.
const QStringList kTributoBB = nomes({"pnlFGTSBB", "pnlDataExercicioBB", "pnlParcelaTributoBB",
                                      "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
                                      "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"});

void tributos(Tela& t, const QStringList& todos, const QStringList& mostrados) {
    for (const QString& n : todos)
        t.mostra(n, mostrados.contains(n));
}

// Picks the sub-tab by code, then applies rules that hold whatever branch ran. A code that matches
// no branch leaves the sub-tabs and the favoured panels as they were and gets only those closing
// rules.
void ajustaBB(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancBB");
    // Common part of the tax codes: one sub-tab, no favoured party, the given panels and the
    // exercise caption. With both favoured panels hidden, cauda later removes name and document
    // from a row being inserted.
    auto tributo = [&](QStringList mostrados, const char* legenda) {
        t.unicaPagina(pg, kSubBB, QStringLiteral("TabTributoBB"));
        favorecido(t, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", false, false);
        tributos(t, kTributoBB, mostrados);
        t.legenda(QStringLiteral("lblExercicioBB"), s(legenda));
    };
    if (emGrupo(c, QStringLiteral("01, 02, 03, 04, 05, 10"))) {
        t.unicaPagina(pg, kSubBB, QStringLiteral("TabCreditoCCBB"));
        favorecido(t, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", true, true);
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        t.unicaPagina(pg, kSubBB, QStringLiteral("TabDupBancariaBB"));
        favorecido(t, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", true, true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (igual(c, "11")) {
        // Code 11 has two shapes. With PAGAMENTO_FGTS equal to 1 the tax tab is shown next to the
        // slip tab, with only the FGTS panel on it; otherwise the tax tab stays hidden and the
        // purpose becomes 98.
        const bool fgts = p.linha.numero(QStringLiteral("PAGAMENTO_FGTS")) == 1;
        t.unicaPagina(pg, kSubBB, QStringLiteral("TabDupBancariaBB"));
        // Must follow unicaPagina, which has just hidden this tab. The slip tab stays the active
        // one even when both are visible.
        t.mostra(QStringLiteral("TabTributoBB"), fgts);
        // Outer panel on, data panel off: cauda may fill the favoured name but not the document,
        // and it clears a document already present in a row being inserted.
        favorecido(t, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", true, false);
        tributos(t, kTributoBB, fgts ? nomes({"pnlFGTSBB"}) : QStringList());
        if (!fgts) p.escreve(kFinalidadeDoc, QStringLiteral("98"));
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (igual(c, "16")) {
        tributo(nomes({"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"}), "Exercício (DDMMAAAA)");
    } else if (igual(c, "17")) {
        tributo(nomes({"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"}), "Exercício (MMAAAA)");
    } else if (igual(c, "18")) {
        tributo(nomes({"pnlDataExercicioBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB"}),
                "Exercício (MMAAAA)");
    } else if (igual(c, "21")) {
        tributo(nomes({"pnlDataExercicioBB", "pnlIeTributoBB"}), "Exercício (MMAAAA) / N° Parcela");
    } else if (emGrupo(c, QStringLiteral("22, 23, 24"))) {
        tributo(nomes({"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlValorOutrasEntidadesBB",
                       "pnlIeTributoBB", "pnlDividaAtivaTributoBB"}),
                "Exercício (MMAAAA)");
    }
    // From here on the rules depend on the code alone and are set on each run, so a field locked
    // by one code is released when the next code does not ask for the lock.
    t.habilita(QStringLiteral("dbeCodBancoForn"), !igual(c, "10"));
    // An administrative credit (02) and a payment order (10) are not paid into an account, so
    // agency, account and their digits are locked for these two codes.
    for (const char* n : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        t.habilita(s(n), !umDe(c, {"02", "10"}));
    t[QStringLiteral("rgTipoServicoBB")].itens[0] = !igual(c, "05");
    t.habilita(QStringLiteral("rgTipoServicoDupBB"), !umDe(c, {"30", "31"}));
    t.mostra(QStringLiteral("pnlTipoServPagBB"), !igual(c, "04"));
    t.mostra(QStringLiteral("ckPagFGTSBB"), igual(c, "11"));
    // Runs after the branches so that it overrides whatever they showed; likewise the FGTS panel
    // below is forced off for codes other than 11.
    if (t.visivel(QStringLiteral("TabTributoBB"))) t.mostra(QStringLiteral("pnlTipoServicoTributoBB"), false);
    if (!igual(c, "11")) t.mostra(QStringLiteral("pnlFGTSBB"), false);
}

// ---- Santander ------------------------------------------------------------------------------------------
const QStringList kSubSantander =
    nomes({"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
           "TabContasTributosComCodigoBarrasSantander"});

void ajustaSantander(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancSantander");
    const QString descricao = p.linha.texto(QStringLiteral("DESCRICAO_MODALIDADE"));
    const auto& lista = listaModalidades(33);
    // The lookup is by exact caption. A description that is not in the catalogue gives -1, and the
    // row's own description then serves as the caption of the sub-tab.
    const int item = itemDaLegenda(lista, descricao);
    QString texto = item >= 0 ? lista[size_t(item)].legenda : QString();
    if (texto.isEmpty()) texto = descricao;
    // Used for the tax and IPVA tabs, which are paid without a bar code. Code 11, which has one,
    // takes the bare text instead.
    const QString prefixado = s("Tributos e Impostos SEM código de barras - ") + texto;
    t.ativa[QStringLiteral("PageControl1")] = QStringLiteral("TabSantander");
    bool observacao = false;
    // Shows one sub-tab and renames it after the modality, so the caption on the tab follows the
    // row and is not a fixed text.
    auto sub = [&](const char* nome, const QString& legenda) {
        t.unicaPagina(pg, kSubSantander, s(nome));
        t.legenda(s(nome), legenda);
    };
    auto fd = [&](bool sim) {
        favorecido(t, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", sim, sim);
    };
    // The flag governs the account-type and chamber panels together. Only code 03, the transfer to
    // other banks, passes true; the other credit codes hide both.
    auto credito = [&](bool contaECamara) {
        sub("TabCreditoCCSantander", texto);
        fd(true);
        t.mostra(QStringLiteral("pnlTipoContaSantander"), contaECamara);
        t.mostra(QStringLiteral("pnlCamaraCompensacaoSantander"), contaECamara);
        t.mostra(QStringLiteral("pnlTipoServicoSantander"), true);
    };
    // The lists hold names without the bank's suffix, which is added here: "pnlFGTS" becomes
    // pnlFGTSSantander. A panel named in neither list keeps its earlier state, so a new tax code
    // should place each panel in one of the two.
    auto tributo = [&](QStringList mostrados, QStringList ocultos, const char* exercicio) {
        sub("TabTributoSantander", prefixado);
        fd(false);
        for (const QString& n : mostrados)
            t.mostra(n + QStringLiteral("Santander"), true);
        for (const QString& n : ocultos)
            t.mostra(n + QStringLiteral("Santander"), false);
        t.legenda(QStringLiteral("lblExercicioSantander"), s(exercicio));
    };
    // Enables or disables the reference label and its field as a pair. It does not change their
    // visibility.
    auto referencia = [&](bool sim) {
        t.habilita(QStringLiteral("lblReferenciaTributoSantander"), sim);
        t.habilita(QStringLiteral("dbeReferenciaTributoSantander"), sim);
    };
    if (emGrupo(c, QStringLiteral("01, 05"))) {
        credito(false);
        t.mostra(QStringLiteral("pnlFGTSSantander"), false);
        observacao = true;
    } else if (igual(c, "10")) {
        credito(false);
        observacao = true;
    } else if (igual(c, "03")) {
        credito(true);
        t.mostra(QStringLiteral("pnlFGTSSantander"), false);
        observacao = true;
    } else if (igual(c, "20")) {
        credito(false);
        observacao = true;
    } else if (igual(c, "35")) {
        credito(false);
    } else if (igual(c, "11")) {
        sub("TabContasTributosComCodigoBarrasSantander", texto);
        fd(true);
        p.chama(QStringLiteral("AjustaCamposCodBarraTributo:B"));
        p.escreve(kFinalidadeDoc, QStringLiteral("98"));
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"16", "17", "18"})) {
        QStringList mostrados =
            nomes({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        QStringList ocultos = nomes(
            {"pnlFGTS", "pnlParcelaTributo", "pnlReceitaTributo", "pnlIeTributo", "pnlDividaAtivaTributo"});
        // DARF Simples (18) needs the revenue panel, so the name moves from the hidden list to the
        // shown one. It has to leave the hidden list, because tributo hides after it shows and
        // would otherwise switch the panel off again.
        if (igual(c, "18")) {
            mostrados << QStringLiteral("pnlReceitaTributo");
            ocultos.removeAll(QStringLiteral("pnlReceitaTributo"));
        }
        tributo(mostrados, ocultos, igual(c, "17") ? "Exercício (\"MMAAAA\")" : "Exercício (\"DDMMAAAA\")");
        // The reference number is enabled for 16 and disabled for 17. Code 18 leaves the pair
        // alone.
        if (!igual(c, "18")) referencia(igual(c, "16"));
    } else if (emGrupo(c, QStringLiteral("22, 23, 24"))) {
        tributo(nomes({"pnlDataExercicio", "pnlParcelaTributo", "pnlIeTributo", "pnlDividaAtivaTributo",
                       "pnlTipoServicoTributo"}),
                nomes({"pnlReceitaTributo", "pnlValorOutrasEntidades"}), "Exercício (\"MMAAAA\")");
    } else if (emGrupo(c, QStringLiteral("25, 26, 27"))) {
        sub("TabIpvaSantander", prefixado);
        fd(false);
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        sub("TabDupBancariaSantander", texto);
        fd(true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    }
    // A missing CODIGO_FAVORECIDO and one equal to zero both mean that the title has no separate
    // favoured party. When it has one, cauda copies that party's bank into the inserted row, so
    // the bank field and its search button are locked here; code 01 locks them as well.
    const bool semFavorecido = !p.ctx.titulo.count(QStringLiteral("CODIGO_FAVORECIDO")) ||
                               p.ctx.titulo.at(QStringLiteral("CODIGO_FAVORECIDO")).toDouble() == 0;
    t.habilita(QStringLiteral("dbeCodBancoFornSantander"), !igual(c, "01") && semFavorecido);
    t.habilita(QStringLiteral("psqBancoSantander1"), !igual(c, "01") && semFavorecido);
    // AjustaTelaModalidade hides this panel before the bank's function runs; here it comes back
    // for the codes 01, 03, 05, 10 and 20.
    t.mostra(QStringLiteral("pnlObservacao"), observacao);
}

// ---- Itaú -----------------------------------------------------------------------------------------------
void ajustaItau(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancItau");
    const QStringList subs =
        nomes({"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"});
    // The outer panel is always shown and only the data panel varies. cauda takes the visible
    // outer panel as its sign to fill the drawee and payer columns, so that also happens for the
    // tax codes, where the data panel is hidden.
    auto fd = [&](bool d) { favorecido(t, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", true, d); };
    // Every sub-tab hidden but `pagina`, which shows and is active; `intocadas` keep what they had.
    auto sub = [&](const char* pagina, QStringList intocadas = {}) {
        // This is why unicaPagina is not used here: it would also hide the pages listed in
        // `intocadas`. The tax and PIX branches leave the credit page as it was and only bring
        // their own page to the front.
        for (const QString& n : subs)
            if (!intocadas.contains(n)) t.mostra(n, n == QLatin1String(pagina));
        t.mostra(pg, true);
        t.ativa[pg] = s(pagina);
    };
    if (emGrupo(c, QStringLiteral("01, 02, 03, 05, 06, 07, 10, 41, 43, 60"))) {
        sub("TabCreditoCCItau");
        fd(true);
    } else if (umDe(c, {"13", "19", "28"})) {
        sub("TabDupBancariaItau");
        fd(true);
        // Bills of utilities, IPTU and GR-PR (13, 19, 28) share the slip tab with real slips (30,
        // 31) but have no payer panel; that panel is the only difference between the two branches.
        t.mostra(QStringLiteral("pnlPagadorItau"), false);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"30", "31"})) {
        sub("TabDupBancariaItau");
        fd(true);
        t.mostra(QStringLiteral("pnlPagadorItau"), true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"16", "17", "18", "22"})) {
        sub("TabTributoItau", nomes({"TabCreditoCCItau"}));
        fd(false);
        t.mostra(QStringLiteral("pnlDataExercicioItau"), true);
        t.mostra(QStringLiteral("pnlTipoServicoTributoItau"), true);
        // Instalment, state registration, active debt and fee panels belong to the GARE code 22
        // alone; looping with the same test both shows them for 22 and hides them when the code
        // changes to 16, 17 or 18.
        for (const char* n :
             {"pnlParcelaTributoItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlHonorarioItau"})
            t.mostra(s(n), igual(c, "22"));
        t.mostra(QStringLiteral("pnlReceitaTributoItau"), igual(c, "18"));
        t.mostra(QStringLiteral("pnlValorOutrasEntidadesItau"), umDe(c, {"16", "17", "18"}));
        t.mostra(QStringLiteral("pnlCodigoPagamento"), igual(c, "16"));
        t.mostra(QStringLiteral("pnlNumReferenciaItau"), igual(c, "16"));
        // Tells the user the format to type: 16 and 18 take a full date, 17 and 22 a month and
        // year.
        t.legenda(QStringLiteral("lblExercicioItau"),
                  umDe(c, {"16", "18"}) ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    } else if (umDe(c, {"25", "27"})) {
        sub("TabIpvaItau");
        fd(false);
    } else if (umDe(c, {"45", "47"})) {
        sub("tbPIX", nomes({"TabCreditoCCItau"}));
        // 45 pays by key and 47 by QR code, so exactly one side of the tab is enabled: key type
        // and key for 45, the QR text for 47.
        const bool chave = igual(c, "45");
        t.habilita(QStringLiteral("cxTipoChave"), chave);
        t.habilita(QStringLiteral("memoChave"), chave);
        t.habilita(QStringLiteral("memoQRCode"), !chave);
        // Both PIX codes select item 2 and store 20 as the purpose. The column is written only if
        // the row accepts writes.
        escolhe(p, "cxDBRG_itau_pix", 2, "FINALIDADE_DOC", "20");
    }
    // Labels are switched with their fields, so the locked account of a cheque (02) or a payment
    // order (10) looks locked as a whole.
    for (const char* n : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau",
                          "lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"})
        t.habilita(s(n), !umDe(c, {"02", "10"}));
    const QStringList a = nomes({"01", "02", "03", "05", "10", "41"});
    const QStringList b = nomes({"01", "02", "03", "10", "41"});
    const QStringList largo = nomes({"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"});
    // Each pair is a radio item and the codes that turn it on. With code 05 the items 0, 2, 5 and
    // 8 are on and 1, 3, 4, 6 and 7 off; with 60 only item 4 is on. The item numbers are positions
    // in the group, so reordering the group on the form means renumbering here.
    itensPorCodigo(t, QStringLiteral("rgTipoServicoItau"), c,
                   {{0, a},
                    {1, b},
                    {2, largo},
                    {3, nomes({"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"})},
                    {4, nomes({"01", "02", "03", "10", "41", "60"})},
                    {5, a},
                    {6, b},
                    {7, b},
                    {8, largo}});
    // Same scheme for the group of the slip tab: 30 and 31 turn on items 0 and 1, while 19 and 28
    // turn on item 2 alone.
    itensPorCodigo(
        t, QStringLiteral("rgTipoServicoDupItau"), c,
        {{0, nomes({"13", "30", "31"})}, {1, nomes({"13", "30", "31"})}, {2, nomes({"19", "28"})}});
}

// ---- Banco Real -----------------------------------------------------------------------------------------
void ajustaReal(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancReal");
    const QStringList subs =
        nomes({"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"});
    // The full set that tributos works on. pnlDataExercicio has no bank suffix, unlike its
    // neighbours, and must be written exactly so.
    const QStringList todos =
        nomes({"pnlFGTSReal", "pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal",
               "pnlValorOutrasEntidadesReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal",
               "pnlTipoServicoTributoReal"});
    auto fd = [&](bool f, bool d) { favorecido(t, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", f, d); };
    auto referencia = [&](bool sim) {
        t.habilita(QStringLiteral("lblReferenciaTributo"), sim);
        t.habilita(QStringLiteral("dbeReferenciaTributo"), sim);
    };
    // A null `exercicio` leaves the caption untouched; code 19 passes it because its only visible
    // panel is the service type, so no exercise field is on view.
    auto tributo = [&](QStringList mostrados, const char* exercicio) {
        t.unicaPagina(pg, subs, QStringLiteral("TabTributoReal"));
        fd(false, false);
        tributos(t, todos, mostrados);
        if (exercicio) t.legenda(QStringLiteral("lblExercicio"), s(exercicio));
    };
    if (emGrupo(c, QStringLiteral("01, 02, 03, 10"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabCreditoCCReal"));
        fd(true, true);
        // Explicitly hides two tax panels that an earlier code may have shown. The branch for 20,
        // 41 and 43 uses the same sub-tab without touching them.
        t.mostra(QStringLiteral("pnlDataExercicio"), false);
        t.mostra(QStringLiteral("pnlFGTSReal"), false);
    } else if (emGrupo(c, QStringLiteral("20, 41, 43"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabCreditoCCReal"));
        fd(true, true);
    } else if (igual(c, "11")) {
        // Same two shapes as Banco do Brasil's code 11: for FGTS the tax tab joins the slip tab
        // with one panel, otherwise the tax panels are all hidden and the purpose becomes 98.
        const bool fgts = p.linha.numero(QStringLiteral("PAGAMENTO_FGTS")) == 1;
        t.unicaPagina(pg, subs, QStringLiteral("TabDupBancariaReal"));
        t.mostra(QStringLiteral("TabTributoReal"), fgts);
        fd(true, false);
        tributos(t, todos, fgts ? nomes({"pnlFGTSReal"}) : QStringList());
        if (!fgts) p.escreve(kFinalidadeDoc, QStringLiteral("98"));
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"16", "17", "18"})) {
        QStringList mostrados =
            nomes({"pnlDataExercicio", "pnlValorOutrasEntidadesReal", "pnlTipoServicoTributoReal"});
        // Only DARF Simples (18) shows the revenue panel. For 16 and 17 it is absent from the
        // list, and tributos then hides it.
        if (igual(c, "18")) mostrados << QStringLiteral("pnlReceitaTributoReal");
        tributo(mostrados, igual(c, "17") ? "Exercício (\"MMAAAA\")" : "Exercício (\"DDMMAAAA\")");
        if (!igual(c, "18")) referencia(igual(c, "16"));
    } else if (igual(c, "19")) {
        tributo(nomes({"pnlTipoServicoTributoReal"}), nullptr);
    } else if (emGrupo(c, QStringLiteral("22, 23, 24"))) {
        tributo(nomes({"pnlDataExercicio", "pnlParcelaTributoReal", "pnlIeTributoReal",
                       "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal"}),
                "Exercício (\"MMAAAA\")");
    } else if (emGrupo(c, QStringLiteral("25, 26, 27"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabIpvaReal"));
        fd(false, false);
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabDupBancariaReal"));
        fd(true, true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    }
    // The instalment panel of the IPVA tab is hidden for 27 (DPVAT) and left visible for other
    // codes, including those for which the tab itself is hidden.
    t.mostra(QStringLiteral("pnlParcelaIpvaReal"), !igual(c, "27"));
    t.habilita(QStringLiteral("dbeCodBancoFornReal"), !igual(c, "01"));
    t.habilita(QStringLiteral("psqBancoReal1"), !igual(c, "01"));
    // Cheque (02) and payment order (10) lock only the account and its digit; the agency fields
    // are not touched here.
    t.habilita(QStringLiteral("dbCcFornReal"), !umDe(c, {"02", "10"}));
    t.habilita(QStringLiteral("dbDigCcFornReal"), !umDe(c, {"02", "10"}));
    t.habilita(QStringLiteral("rgTipoServicoDupReal"), !umDe(c, {"30", "31"}));
    t.mostra(QStringLiteral("ckPagFGTSReal"), igual(c, "11"));
}

// ---- Unibanco -------------------------------------------------------------------------------------------
void ajustaUnibanco(Pagina& p) {
    // This bank numbers its modalities differently: 05, 06 and 07 are taxes (DARF Simples, DARF
    // Normal, GPS), not savings or transfer credits. Do not copy branches from the other banks by
    // code.
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancUnb");
    const QStringList subs = nomes({"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"});
    auto fd = [&](bool f, bool d) { favorecido(t, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", f, d); };
    if (emGrupo(c, QStringLiteral("01, 02, 03, 04"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabCreditoCCUnb"));
        fd(true, true);
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabDupBancariaUnb"));
        fd(true, true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"05", "06", "07"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabTributoUnb"));
        // The outer panel stays visible and the data panel is hidden, so cauda can keep a favoured
        // name on a tax row but not the document.
        fd(true, false);
        for (const char* n :
             {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            t.mostra(s(n), false);
        t.mostra(QStringLiteral("pnlTipoDocumentoTribUnb"), igual(c, "07"));
        for (const char* n :
             {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"})
            t.mostra(s(n), true);
        t.mostra(QStringLiteral("pnlReceitaTributoUnb"), igual(c, "05"));
        // Here the year comes first: GPS (07) asks for AAAAMM and the two DARF codes for AAAAMMDD.
        t.legenda(QStringLiteral("lblExercicioUnb"),
                  igual(c, "07") ? s("Exercício (AAAAMM)") : s("Exercício (AAAAMMDD)"));
        t.habilita(QStringLiteral("lblReferenciaTributoUnb"), !igual(c, "05"));
        t.habilita(QStringLiteral("dbeReferenciaTributoUnb"), !igual(c, "05"));
    }
    // Repeated outside the branch so that the revenue panel is also hidden when the code is not a
    // tax at all; inside the branch it gives the same result.
    t.mostra(QStringLiteral("pnlReceitaTributoUnb"), igual(c, "05"));
    t.mostra(QStringLiteral("psqCodPagGPSUnb"), igual(c, "07"));
    // Item 2 of the chamber group is available only for 01, the credit to other banks; the
    // remaining items of the group are not changed.
    t[QStringLiteral("rgCamaraCompensacaoUnb")].itens[2] = igual(c, "01");
    // The six service items form two blocks. Codes 01 and 02 open items 0 to 3; code 04, or a row
    // without a code yet, opens 4 and 5. Choosing 04 after 01 therefore swaps the blocks.
    for (int i = 0; i < 4; ++i)
        t[QStringLiteral("rgTipoServicoUnb")].itens[i] = umDe(c, {"01", "02"});
    for (int i = 4; i < 6; ++i)
        t[QStringLiteral("rgTipoServicoUnb")].itens[i] = igual(c, "04") || c.isEmpty();
}

// ---- Citibank -------------------------------------------------------------------------------------------
void ajustaCitibank(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancCtb");
    const QStringList subs = nomes({"TabCreditoCCCtb", "TabDupBancariaCtb"});
    // Modalities here have three digits, so they are compared whole. The administrative cheque
    // (073) shares the credit tab and adds the branch panel further down.
    if (umDe(c, {"071", "072", "073", "083"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabCreditoCCCtb"));
        favorecido(t, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", true, true);
    } else if (igual(c, "081")) {
        t.unicaPagina(pg, subs, QStringLiteral("TabDupBancariaCtb"));
        favorecido(t, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", true, true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    }
    t.mostra(QStringLiteral("pnlFilialCCCtb"), igual(c, "073"));
    // Asks for the exit rule of the branch field whenever the credit tab is visible, not only for
    // 073. It must come after the sub-tab has been chosen, since it tests the tab's new state.
    if (t.visivel(QStringLiteral("TabCreditoCCCtb"))) p.chama(QStringLiteral("dbeFilialCitiBankExit"));
}

// ---- Bradesco CNAB 240 ----------------------------------------------------------------------------------
void ajustaBradescoCnab240(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("pgFormaLancBradesco");
    const QStringList subs = nomes({"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                                    "TabIpvaBradeco", "TabContasTributosComCodigoBarras", "TabPix"});
    // Keeps the outer favoured panel visible for each code that calls it; the argument is the data
    // panel, which is hidden for the taxes. For this layout cauda looks at the data panel for the
    // name as well as the document, so hiding it clears both on a row being inserted.
    auto fd = [&](bool d) { favorecido(t, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", true, d); };
    if (emGrupo(c, QStringLiteral("01, 02, 03, 04, 05, 10, 41, 43"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabCreditoCCBradesco"));
        fd(true);
    } else if (igual(c, "11")) {
        t.unicaPagina(pg, subs, QStringLiteral("TabContasTributosComCodigoBarras"));
        fd(true);
        p.chama(QStringLiteral("AjustaCamposCodBarraTributo:B"));
    } else if (emGrupo(c, QStringLiteral("19, 30, 31"))) {
        t.unicaPagina(pg, subs, QStringLiteral("TabDupBancariaBradesco"));
        fd(true);
        p.chama(QStringLiteral("MontaGridCodBarra"));
    } else if (umDe(c, {"16", "17", "18", "22"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabTributoBradesco"));
        fd(false);
        t.mostra(QStringLiteral("pnlDataExercicioBradesco"), true);
        t.mostra(QStringLiteral("pnlTipoServicoTributoBradesco"), true);
        // Only the GARE code 22 uses these four panels; the loop also hides them when another tax
        // is chosen afterwards.
        for (const char* n : {"pnlParcelaTributoBradesco", "pnlIeTributoBradesco",
                              "pnlDividaAtivaTributoBradesco", "pnlHonorarioBradesco"})
            t.mostra(s(n), igual(c, "22"));
        t.mostra(QStringLiteral("pnlReceitaTributoBradesco"), igual(c, "18"));
        t.mostra(QStringLiteral("pnlValorOutrasEntidadesBradesco"), umDe(c, {"16", "17", "18"}));
        t.mostra(QStringLiteral("pnlCodigoPagamentoBradesco"), igual(c, "16"));
        t.mostra(QStringLiteral("pnlNumReferenciaBradesco"), igual(c, "16"));
        t.legenda(QStringLiteral("lblExercicioBradesco"),
                  umDe(c, {"16", "18"}) ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    } else if (umDe(c, {"25", "27"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabIpvaBradeco"));
        fd(false);
    }
    // PIX stands outside the chain above and sets its own sub-tab without changing the favoured
    // panels. TabPix is also hidden at the start of AjustaTelaModalidade, so a change of bank does
    // not leave it showing.
    if (umDe(c, {"45", "47"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabPix"));
        // True for the key transfer (45), false for the QR code (47); each field of the tab is
        // enabled for one of the two, so only the data that the code needs can be typed.
        const bool chave = igual(c, "45");
        t.habilita(QStringLiteral("cxDBRG_tipo_chave_pix"), chave);
        t.habilita(QStringLiteral("DBM_chave_pix"), chave);
        t.habilita(QStringLiteral("DBM_pix_qrcode"), !chave);
        escolhe(p, "cxDBRG_tipo_do_pagamento", 0, "FINALIDADE_DOC", "01");
    }
    // Cheque (02) and payment order (10) have no account, so agency, account, digits and their
    // labels are disabled together.
    for (const char* n :
         {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
          "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
        t.habilita(s(n), !umDe(c, {"02", "10"}));
    const QStringList b = nomes({"01", "02", "03", "10", "41"});
    // Item number and the codes that turn it on. Code 05, for example, gives items 0, 2, 5 and 8,
    // and a tax such as 16 gives item 3 alone. Items are positions in the group on the form.
    itensPorCodigo(t, QStringLiteral("rgTipoServicoBradesco"), c,
                   {{0, nomes({"01", "02", "03", "05", "10", "41"})},
                    {1, b},
                    {2, nomes({"01", "02", "03", "05", "10", "30", "31", "41", "43"})},
                    {3, nomes({"16", "17", "18", "19", "21", "22", "25", "27"})},
                    {4, nomes({"01", "02", "03", "04", "10", "41"})},
                    {5, nomes({"01", "02", "03", "05", "10", "41"})},
                    {6, b},
                    {7, b},
                    {8, nomes({"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"})}});
    itensPorCodigo(t, QStringLiteral("rgTipoServicoDupBradesco"), c,
                   {{0, nomes({"30", "31"})}, {1, nomes({"13", "30", "31"})}, {2, nomes({"19", "28"})}});
}

// ---- Bradesco PAGFOR ------------------------------------------------------------------------------------
const QStringList kSubPagfor =
    nomes({"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"});

void ajustaPagfor(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    const QString pg = QStringLiteral("PageControl2");
    // A null caption keeps the one the page has, which the cheque page relies on.
    auto unica = [&](const char* pagina, const char* legenda) {
        t.unicaPagina(pg, kSubPagfor, s(pagina));
        if (legenda) t.legenda(s(pagina), s(legenda));
    };
    if (igual(c, "01")) {
        // unicaPagina always shows the page control, so its visibility is saved first and put back
        // afterwards: code 01 selects its page without making a hidden control appear.
        const bool visivel = t.visivel(pg);
        unica("TabSheet_cc", "Crédito em Conta Corrente");
        t.mostra(pg, visivel);
        // Default document type, written only on insertion so that a type already stored in an
        // edited row is not replaced.
        if (p.inserindo()) p.escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05"));
    } else if (igual(c, "02")) {
        unica("TabSheet_ChequeOp", nullptr);
    } else if (igual(c, "03")) {
        unica("TabSheet_doc", "DOC - Documento de Ordem de Crédito");
    } else if (igual(c, "05")) {
        unica("TabSheet_cc", "Crédito em Conta Corrente Real Time");
    } else if (igual(c, "07")) {
        unica("TabSheet_doc", "TED CIP");
        if (p.inserindo()) p.escreve(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
    } else if (igual(c, "08")) {
        unica("TabSheet_doc", "TED STR");
    } else if (igual(c, "31")) {
        // Sets the pages one at a time rather than through unica: the control and the third-party
        // page are shown and three pages hidden, while the active page is not changed here.
        // AjustaMostraBradescoHsbc activates and captions that page.
        t.mostra(pg, true);
        t.mostra(QStringLiteral("TabSheet_terceiro"), true);
        for (const char* n : {"TabSheet_cc", "TabSheet_doc", "TabSheet_ChequeOp"})
            t.mostra(s(n), false);
    } else if (igual(c, "30")) {
        unica("TabDDA", "Rastreamento de Titulos (DDA)");
        const QString banco = p.linha.texto(kBancoForn).trimmed();
        // The panel appears only for a slip of another bank. An empty bank or 237 hides it, 341
        // shows it. The comparison is numeric, so "0237" also counts as 237.
        t.mostra(QStringLiteral("Panel14"), !banco.isEmpty() && banco.toDouble() != 237);
    }
}

// ---- Banrisul, Safra, Sofisa, Sicoob --------------------------------------------------------------------
struct Aba {
    const char* controle;
    std::vector<const char*> paginas;
};

// First step of the four database-list banks. Since the page control is hidden along with its
// pages, a code that matches no branch ends with nothing shown and not with the previous
// modality's page.
void escondeTudo(Tela& t, const char* controle, const QStringList& paginas) {
    t.mostra(s(controle), false);
    for (const QString& n : paginas)
        t.mostra(n, false);
}
// Shows a page but hides none, so it gives a single page only after escondeTudo has run.
void mostraSub(Tela& t, const char* controle, const char* pagina) {
    t.mostra(s(controle), true);
    t.mostra(s(pagina), true);
    t.ativa[s(controle)] = s(pagina);
}

// The tax sub-tab of a database-list bank: the reference cluster and the favoured panel.
void tributoBanco(Pagina& p, const char* controle, const char* pagina, const QStringList& cluster,
                  const char* favorecidoPnl, const char* lblExercicio, const char* edtExercicio) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    mostraSub(t, controle, pagina);
    for (const QString& n : cluster)
        t.mostra(n, false);
    // Hiding the panel has an effect on data: cauda finds it not shown and clears the name, person
    // type and document of a row being inserted.
    t.mostra(s(favorecidoPnl), false);
    // 16 and 18 take a day, 17 and the other taxes only a month and year. Caption and field length
    // follow the same flag, 8 characters for DDMMAAAA and 6 for MMAAAA, and must change together.
    const bool data = emGrupo(c, QStringLiteral("16, 18"));
    t.legenda(s(lblExercicio), data ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    t[s(edtExercicio)].tamanhoMaximo = data ? 8 : 6;
    // The reference and payment-code controls were hidden just above and come back only for DARF
    // Normal (16), so leaving 16 for another tax removes them again.
    if (igual(c, "16"))
        for (const QString& n : cluster)
            t.mostra(n, true);
}

// Runs the field's exit rule only for a bank number above zero. A stored "0", an empty value or
// text that is not a number gives 0 and is skipped.
void exitSeBanco(Pagina& p, const char* edit) {
    if (p.linha.numero(kBancoForn) > 0) p.chama(s(edit) + QStringLiteral("Exit"));
}
// Looser than exitSeBanco: any text that is not blank is enough, so a bank stored as "0" triggers
// the exit here but not there.
void exitSeTexto(Pagina& p, const char* edit) {
    if (!p.linha.texto(kBancoForn).trimmed().isEmpty()) p.chama(s(edit) + QStringLiteral("Exit"));
}

// The slip sub-tab of a database-list bank: the bar-code grid, then the favoured bank's exit.
void boletoBanco(Pagina& p, const char* controle, const char* pagina, const char* editBanco) {
    mostraSub(p.tela, controle, pagina);
    p.chama(QStringLiteral("MontaGridCodBarra"));
    exitSeTexto(p, editBanco);
}

// The bar-code tax sub-tab of a database-list bank: its fields by the layout chosen in `radio`.
void tributoComCodigoBarras(Pagina& p, const char* controle, const char* pagina, const char* radio) {
    mostraSub(p.tela, controle, pagina);
    // Item 0, or a group whose item was never recorded, asks for the layout B fields; any other
    // item asks for L. The default matters on the first show, before the user has touched the
    // group.
    p.chama(p.tela.item(s(radio), 0) == 0 ? QStringLiteral("AjustaCamposCodBarraTributo:B")
                                          : QStringLiteral("AjustaCamposCodBarraTributo:L"));
}

// The account sub-tab of Sofisa and Sicoob: the chamber is the user's, except for the codes of `fixos`,
// whose chamber follows the code when the row is edited (700 for a DOC, 018 for a TED).
void contaComCamara(Pagina& p, const char* controle, const char* pagina, const QString& camara,
                    const char* editBanco, const QString& fixos) {
    const QString c = p.codigo();
    mostraSub(p.tela, controle, pagina);
    // Released first so that a lock left by an earlier fixed code does not survive a change to a
    // free one; the branch below locks it again where needed.
    p.tela.habilita(camara, true);
    exitSeBanco(p, editBanco);
    if (emGrupo(c, fixos)) {
        p.tela.habilita(camara, false);
        // 03 gives 700, and the other codes in `fixos`, such as 41, give 018. AjustaCampos applies
        // the same mapping to a row being inserted, so the two places have to agree.
        if (p.editando()) p.escreve(kCamara, igual(c, "03") ? QStringLiteral("700") : QStringLiteral("018"));
    } else {
        // A free code starts without a chamber, so the 700 or 018 of a previous code is not
        // carried over. The write is guarded, so showing a row that cannot be written does not
        // clear it.
        p.escreve(kCamara, QVariant());
    }
}

void ajustaBanrisul(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    escondeTudo(t, "pgcBanrisulTipoDocumentos",
                nomes({"tabBanrisulContaCorrente", "tabBanrisulTT",
                       "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"}));
    t.mostra(QStringLiteral("PnlBanrisulFavorecido"), true);
    // Empties the chamber and key type of a new row before the branch for the code writes its own
    // values; placed later, it would erase them.
    if (p.inserindo()) limpa(p, nomes({"CODIGO_COMPENSACAO", "TIPO_CHAVE"}));
    const QString camara = QStringLiteral("rgpBanrisulCamaraCompensacao");
    if (emGrupo(c, QStringLiteral("01, 03, 05, 10, 41, 43, 45"))) {
        mostraSub(t, "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente");
        t.habilita(camara, true);
        // The PIX controls are locked for the whole account group and opened again only in the 45
        // branch, so moving from 45 back to 01 closes them.
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            t.habilita(s(n), false);
        t.editavel(QStringLiteral("edt_Banrisul_chave_pix"), false);
        for (const char* n : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                              "edtBanrisulDigitoContaCorrenteFornecedor"})
            t.editavel(s(n), true);
        t.habilita(QStringLiteral("btnBanrisulBancoFornecedor"), true);
        exitSeBanco(p, "edtBanrisulBancoFornecedor");
        // Second pass over the chamber: it stays open only for 01 and 10, because the other codes
        // of the group dictate it.
        t.habilita(camara, !emGrupo(c, QStringLiteral("03, 05, 41, 43, 45")));
        // Code 01 is in this list but matches neither inner test, so it writes no chamber. 03 and
        // 05 write 700, 41 and 43 write 018.
        if (emGrupo(c, QStringLiteral("01, 03, 05, 41, 43"))) {
            if (p.emEdicao()) {
                if (emGrupo(c, QStringLiteral("03, 05")))
                    p.escreve(kCamara, QStringLiteral("700"));
                else if (emGrupo(c, QStringLiteral("41, 43")))
                    p.escreve(kCamara, QStringLiteral("018"));
            }
        } else if (emGrupo(c, QStringLiteral("45"))) {
            for (const char* n :
                 {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                t.habilita(s(n), true);
            t.editavel(QStringLiteral("edt_Banrisul_chave_pix"), true);
            t.habilita(camara, false);
            // PIX has the fixed chamber 009. The group was locked one line earlier so that the
            // user cannot contradict it; for a row being inserted AjustaCampos runs afterwards and
            // sets both value and state again.
            if (p.emEdicao()) p.escreve(kCamara, QStringLiteral("009"));
        }
        // Asked for the whole account group, after the PIX controls have their final state, so
        // that whatever depends on the key type is worked out from that state.
        p.chama(QStringLiteral("ckb_Banrisul_tipo_chave_pixClick"));
    } else if (emGrupo(c, QStringLiteral("20, 30, 31"))) {
        boletoBanco(p, "pgcBanrisulTipoDocumentos", "tabBanrisulTT", "edtBanrisulBancoFornecedorTT");
    } else if (igual(c, "11")) {
        tributoComCodigoBarras(p, "pgcBanrisulTipoDocumentos", "tabBanrisulContasTributosComCodigoBarras",
                               "RdGTipoLayoutTributosBanrisul");
    } else if (emGrupo(c, QStringLiteral("16, 17, 18"))) {
        tributoBanco(p, "pgcBanrisulTipoDocumentos", "tabBanrisulTributo",
                     nomes({"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                            "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                            "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"}),
                     "PnlBanrisulFavorecido", "LblExercicioBanrisul", "edtExercicioBanrisul");
    }
}

// The modalities of this bank are letter codes: CC, DOC, TED and CHQ on the account page, CAB and
// COB on the slip page. The function offers no tax page.
void ajustaSafra(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    escondeTudo(t, "pgcSafraTipoDocumentos", nomes({"tabSafraContaCorrente", "tabSafraTitulo"}));
    t.mostra(QStringLiteral("PnlSafraFavorecido"), true);
    if (p.inserindo()) limpa(p, nomes({"CODIGO_COMPENSACAO", "TIPO_CHAVE"}));
    if (emGrupo(c, QStringLiteral("CC, DOC, TED, CHQ"))) {
        mostraSub(t, "pgcSafraTipoDocumentos", "tabSafraContaCorrente");
        // An administrative cheque does not pass through a chamber, so the panel is hidden and no
        // chamber is chosen for it.
        t.mostra(QStringLiteral("pnlSafraCamaraCompensacao"), !igual(c, "CHQ"));
        if (!igual(c, "CHQ")) {
            t.legenda(QStringLiteral("tabSafraContaCorrente"), s("DOC / TED / Crédito em Conta"));
            // The modality already says which chamber applies: DOC selects item 0 and stores 01,
            // TED item 1 and 02, CC item 2 and 03. The group is then disabled, because another
            // choice would disagree with the code.
            if (igual(c, "DOC"))
                escolhe(p, "rgpSafraCamaraCompensacao", 0, "CODIGO_COMPENSACAO", "01");
            else if (igual(c, "TED"))
                escolhe(p, "rgpSafraCamaraCompensacao", 1, "CODIGO_COMPENSACAO", "02");
            else
                escolhe(p, "rgpSafraCamaraCompensacao", 2, "CODIGO_COMPENSACAO", "03");
            t.habilita(QStringLiteral("rgpSafraCamaraCompensacao"), false);
        } else {
            t.legenda(QStringLiteral("tabSafraContaCorrente"), QStringLiteral("Cheque Administrativo"));
        }
        for (const char* n :
             {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
            t.editavel(s(n), true);
        t.habilita(QStringLiteral("btnSafraBancoFornecedor"), true);
        exitSeBanco(p, "edtSafraBancoFornecedor");
        // On the account page the document type and occurrence are set on each adjustment,
        // whatever was selected before. The slip page below is gentler and fills them only when
        // nothing is selected.
        escolhe(p, "rgSafraTipoDocumento", 5, "TIPO_DOCUMENTO", "OUT");
        escolhe(p, "rgSafraCodigoOcorrencia", 0, "INDICATIVO_FORMA_PAGAMENTO", "01");
    } else if (emGrupo(c, QStringLiteral("CAB, COB"))) {
        mostraSub(t, "pgcSafraTipoDocumentos", "tabSafraTitulo");
        t.legenda(QStringLiteral("tabSafraTitulo"), s("Liquidação de cobrança"));
        p.chama(QStringLiteral("MontaGridCodBarra"));
        exitSeTexto(p, "edtSafraBancoFornecedorTT");
        // A negative item means that no option is chosen. An existing choice is kept, so adjusting
        // the screen again does not reset what the user picked for the slip.
        if (t.item(QStringLiteral("rgSafraTipoDocumentoTT")) < 0)
            escolhe(p, "rgSafraTipoDocumentoTT", 5, "TIPO_DOCUMENTO", "OUT");
        if (t.item(QStringLiteral("rgSafraCodigoOcorrenciaTT")) < 0)
            escolhe(p, "rgSafraCodigoOcorrenciaTT", 0, "INDICATIVO_FORMA_PAGAMENTO", "01");
    }
}

void ajustaSofisa(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    escondeTudo(t, "pgcSofisaTipoDocumentos",
                nomes({"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras",
                       "tabSofisaTributo", "tabSofisaPIX"}));
    t.mostra(QStringLiteral("pnlSofisaFavorecido"), true);
    const QString camara = QStringLiteral("rgpSofisaCamaraCompensacao");
    // The wider group decides the page and the list passed last decides the chamber: 03, 41, 43
    // and 44 fix it, while 01, 04, 05, 50 and 70 leave it to the user.
    if (emGrupo(c, QStringLiteral("01, 03, 04, 05, 41, 43, 44, 50, 70"))) {
        contaComCamara(p, "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente", camara,
                       "edtSofisaBancoFornecedor", QStringLiteral("03, 41, 43, 44"));
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        boletoBanco(p, "pgcSofisaTipoDocumentos", "tabSofisaTT", "edtSofisaBancoFornecedorTT");
    } else if (igual(c, "11")) {
        tributoComCodigoBarras(p, "pgcSofisaTipoDocumentos", "tabSofisaContasTributosComCodigoBarras",
                               "RdGTipoLayoutTributosSofisa");
    } else if (emGrupo(c, QStringLiteral("16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"))) {
        tributoBanco(p, "pgcSofisaTipoDocumentos", "tabSofisaTributo",
                     nomes({"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                            "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
                            "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"}),
                     "pnlSofisaFavorecido", "LblExercicioSofisa", "edtExercicioSofisa");
    } else if (emGrupo(c, QStringLiteral("45, 47"))) {
        mostraSub(t, "pgcSofisaTipoDocumentos", "tabSofisaPIX");
        // Key type and key are open for 45 and the QR text for 47. Testing the code for each
        // control also closes the other side when the user switches between the two.
        t.habilita(QStringLiteral("ckb_Sofisa_tipo_chave_pix"), igual(c, "45"));
        t.habilita(QStringLiteral("edt_Sofisa_chave_pix"), igual(c, "45"));
        t.habilita(QStringLiteral("edt_sofisa_pix_qrcode"), igual(c, "47"));
        escolhe(p, "ckb_sofisa_tipo_do_pagamento", 0, "FINALIDADE_DOC", "01");
    }
}

// Several control names here are generic (cxDBRadioGroup28, DBEdit156, Label310) and are the only
// link to the form, so a rename there has to be repeated here and in the Sicoob row of dadosBanco.
void ajustaSicoob(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    escondeTudo(t, "PgCSicoob",
                nomes({"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob",
                       "TbSTributoSicoob"}));
    t.mostra(QStringLiteral("PnlFavorecidoCPF_CNPJSicoob"), true);
    const QString camara = QStringLiteral("cxDBRadioGroup28");
    // Of this group 03, 41 and 43 fix the chamber at 700 or 018; 01 and 05 clear it and leave the
    // group open.
    if (emGrupo(c, QStringLiteral("01, 03, 05, 41, 43"))) {
        contaComCamara(p, "PgCSicoob", "TbSCreditoCCSicoob", camara, "DBEdit156",
                       QStringLiteral("03, 41, 43"));
    } else if (emGrupo(c, QStringLiteral("30, 31"))) {
        boletoBanco(p, "PgCSicoob", "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob");
    } else if (igual(c, "11")) {
        tributoComCodigoBarras(p, "PgCSicoob", "TbSContasTributosComCodigoBarrasSicoob",
                               "RdGTipoLayoutTributosSicoob");
    } else if (emGrupo(c, QStringLiteral("16, 17, 18"))) {
        tributoBanco(p, "PgCSicoob", "TbSTributoSicoob",
                     nomes({"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
                            "SpBCodigoPagamentoSicoob", "DBText25"}),
                     "PnlFavorecidoCPF_CNPJSicoob", "LblExercicioSicoob", "DBEditExercicioSicoob");
    }
}

// ---- Defaults of a new row of the database-list banks ---------------------------------------------------
struct BancoLista {
    // Key of the row. The table covers 41, 422, 637 and 756, the same banks that listaDoBanco
    // accepts; a new database-list bank needs both, and a case in AjustaTelaModalidade.
    int banco;
    const char* credito;         // the defaults' credit group
    const char* creditoAnterior; // the group the previous code is checked against
    const char* boleto;
    const char* tributo;
    const char* camara;   // the chamber group
    const char* codBarra; // the boleto sub-tab's bar-code entry
    const char* lblBanco; // the boleto sub-tab's bank-name and bar-code-type labels
    const char* lblTipo;
};

const BancoLista& dadosBanco(int banco) {
    // Rows are positional, in the order of the struct's fields. The two credit groups may differ:
    // for 637 the codes 50 and 70 count as credit now but not as a previous credit, so going from
    // 50 to 01 clears the bar-code type.
    static const BancoLista lista[] = {
        {41, "01, 03, 10, 41, 43, 45", "01, 10, 03, 41, 43, 45", "20, 30, 31", "16, 17, 18",
         "rgpBanrisulCamaraCompensacao", "edtBanrisulCodBarraTT", "LblBancoFornBanrisul",
         "LblTipoCodigoBarraBanrisul"},
        {422, "CC, DOC, TED, CHQ", "", "CAB, COB", "", "rgpSafraCamaraCompensacao", "edtSafraCodBarraTT",
         "LblBancoFornSafra", "LblTipoCodigoBarraSafra"},
        {637, "01, 03, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44", "30, 31",
         "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "rgpSofisaCamaraCompensacao",
         "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa"},
        {756, "01, 03, 05, 41, 43", "01, 03, 05, 41, 43", "30, 31", "16, 17, 18", "cxDBRadioGroup28",
         "EdtCodBarraSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob"},
    };
    for (const auto& b : lista)
        if (b.banco == banco) return b;
    // Any other bank falls back to the first row, the one of 41, and not to an error. AjustaCampos
    // is therefore called only for the four banks of the table.
    return lista[0];
}

void limpaCodBarra(Pagina& p, const BancoLista& b, bool rotulos) {
    // legenda is used here on the bar-code entry itself, to blank its displayed text. The bank and
    // type labels go only when `rotulos` is true, since the credit branch decides about them
    // separately.
    p.tela.legenda(s(b.codBarra), QString());
    if (rotulos) {
        p.tela.legenda(s(b.lblBanco), QString());
        p.tela.legenda(s(b.lblTipo), QString());
    }
    p.chama(QStringLiteral("FechaQ_Grid"));
}

void AjustaCampos(Pagina& p) {
    // Defaults are for new rows only; an edited row keeps its stored values. It runs after the
    // bank's adjust function, so where both set the chamber the result here is the one that stays.
    if (!p.inserindo()) return;
    const int banco = p.ctx.banco;
    const BancoLista& b = dadosBanco(banco);
    const QString c = p.codigo();
    const bool safra = banco == 422;
    p.escreve(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    // Survives only where kTributos is not cleared afterwards, that is in the tax branch and for
    // codes outside the credit and slip groups. The credit and slip branches set the column back
    // to null.
    p.escreve(QStringLiteral("TIPO_CONTRIBUINTE"), 2);
    // A bank stored as zero stands for no bank and is turned into null, so that later emptiness
    // tests on the column see it as empty.
    if (!p.linha.vazio(kBancoForn) && p.linha.numero(kBancoForn) == 0) p.escreve(kBancoForn, QVariant());
    if (safra) {
        // Both columns are left out of Safra's later clears, so these values remain for its credit
        // and slip codes. A Safra-only exclusion further down exists for this reason.
        p.escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
        p.escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
    }
    const QString camara = s(b.camara);
    const QStringList boleto = nomes({"CODIGO_BARRA_BOLETO"}) + kBlocos + kDatasBoleto;
    if (emGrupo(c, s(b.credito))) {
        // Safra is skipped because ajustaSafra has just locked its chamber group according to the
        // code, and opening it here would undo that.
        if (!safra) p.tela.habilita(camara, true);
        // A credit has no slip, FGTS seal or tax data, so whatever an earlier modality left in
        // those columns is removed before the credit defaults are written.
        limpa(p, nomes({"CODIGO_BARRA_BOLETO"}) + kBlocos + kDatasBoleto +
                     nomes({"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}) +
                     kTributos + nomes({"VALOR_DOCUMENTO"}));
        // Each side clears the column that it does not default: Safra drops the DOC purpose and
        // keeps its payment indicator, while the others drop the indicator, which is filled with
        // 01 again below.
        limpa(p, safra ? nomes({"FINALIDADE_DOC"}) : nomes({"INDICATIVO_FORMA_PAGAMENTO"}));
        limpaCodBarra(p, b, false);
        if (!safra) {
            // Holds the code of the previous adjustment, or nothing after a change of bank. Going
            // from 30 to 01 meets the test and clears the bar-code type and its labels; going from
            // 03 to 01 does not.
            const QString anterior = p.tela.V_ModalidadePagamento;
            if (!anterior.isEmpty() && !emGrupo(anterior, s(b.creditoAnterior))) {
                p.escreve(QStringLiteral("ID_TIPO_CODBAR"), QVariant());
                p.tela.legenda(s(b.lblBanco), QString());
                p.tela.legenda(s(b.lblTipo), QString());
            }
            auto padrao = [&](const char* coluna, const char* valor) {
                // Banrisul fills only the empty columns, so values typed by the user outlive a
                // change of credit code. Sofisa and Sicoob rewrite the three defaults each time.
                if (banco != 41 || p.linha.vazio(s(coluna))) p.escreve(s(coluna), s(valor));
            };
            padrao("FINALIDADE_TED", "5");
            padrao("FINALIDADE_DOC", "20");
            padrao("COMP_TIPO_SERVICO", "01");
            if (p.linha.vazio(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")))
                p.escreve(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
            // Banrisul has its own mapping: 03 gives 700, the codes 10, 41 and 43 give 018, 45
            // gives 009, and 01 clears the chamber. Only 01 and 45 leave the group enabled.
            if (banco == 41) {
                if (igual(c, "03")) {
                    p.escreve(kCamara, QStringLiteral("700"));
                    p.tela.habilita(camara, false);
                } else if (umDe(c, {"10", "41", "43"})) {
                    p.escreve(kCamara, QStringLiteral("018"));
                    p.tela.habilita(camara, false);
                } else if (igual(c, "01")) {
                    p.escreve(kCamara, QVariant());
                    p.tela.habilita(camara, true);
                } else if (igual(c, "45")) {
                    p.escreve(kCamara, QStringLiteral("009"));
                    p.tela.habilita(camara, true);
                }
            } else {
                // 44, the TED for an investment account, belongs to the fixed group for Sofisa but
                // not for Sicoob, matching the lists that their adjust functions pass to
                // contaComCamara.
                const char* grupo = banco == 637 ? "41, 43, 44" : "41, 43";
                if (igual(c, "03")) {
                    p.escreve(kCamara, QStringLiteral("700"));
                    p.tela.habilita(camara, false);
                } else if (emGrupo(c, s(grupo))) {
                    p.escreve(kCamara, QStringLiteral("018"));
                    p.tela.habilita(camara, false);
                } else {
                    p.escreve(kCamara, QVariant());
                    p.tela.habilita(camara, true);
                }
            }
        }
        // Stored only after the comparison above has used the old value; moved earlier, the
        // previous code would always look like the current one and the bar-code type would not be
        // cleared.
        p.tela.V_ModalidadePagamento = c;
        if (banco == 41 && igual(c, "45")) {
            p.escreve(kCamara, QStringLiteral("009"));
            // Item 4 keeps the account, key type and key as they are. Any other item, or none,
            // clears them so that the supplier's key can come in below. recusaGravacao follows the
            // same line: it requires a key only for items under 4.
            if (p.tela.item(QStringLiteral("ckb_Banrisul_tipo_chave_pix")) != 4)
                limpa(p, kContaFavorecido + nomes({"TIPO_CHAVE", "CHAVE_PIX"}));
            limpa(p, nomes({"PIX_QRCODE"}) + kBlocos + kDatasBoleto);
            // The supplier's key and key type are taken separately, each only when the row's
            // column is empty and the supplier has a value. With the clear above this replaces
            // whatever key the row held, except for item 4.
            if (p.linha.vazio(QStringLiteral("CHAVE_PIX")) && !p.ctx.chavePixFornecedor.isEmpty())
                p.escreve(QStringLiteral("CHAVE_PIX"), p.ctx.chavePixFornecedor);
            if (p.linha.vazio(QStringLiteral("TIPO_CHAVE")) && !p.ctx.tipoChaveFornecedor.isEmpty())
                p.escreve(QStringLiteral("TIPO_CHAVE"), p.ctx.tipoChaveFornecedor);
            p.chama(QStringLiteral("ckb_Banrisul_tipo_chave_pixClick"));
        }
    } else if (emGrupo(c, s(b.boleto))) {
        // Columns of the credit and tax modalities plus old slip data: choosing a slip starts from
        // an empty slip. For banks other than Safra the payment indicator is cleared too; Safra
        // keeps the 01 written at the top.
        QStringList colunas = nomes({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        if (!safra) colunas << QStringLiteral("INDICATIVO_FORMA_PAGAMENTO");
        colunas += nomes({"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}) +
                   kTributos + boleto;
        if (safra) colunas += nomes({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        limpa(p, colunas);
        if (safra) {
            p.tela.legenda(s(b.lblBanco), QString());
            p.tela.legenda(s(b.lblTipo), QString());
        } else {
            // Slip rows of the other three banks take purpose 3, the same value as their tax rows.
            // Safra has just had this column cleared and leaves it empty.
            p.escreve(kFinalidadeDoc, QStringLiteral("3"));
        }
        p.tela.V_ModalidadePagamento = c;
    } else if (!safra && emGrupo(c, s(b.tributo))) {
        limpa(p, nomes({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                        "INDICATIVO_FORMA_PAGAMENTO"}) +
                     boleto + nomes({"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"}));
        // Taxes in this group carry no bar code, so the entry and both labels are blanked along
        // with the columns.
        limpaCodBarra(p, b, true);
        // Only DARF Normal (16) shows the reference and payment-code controls in tributoBanco; for
        // the other taxes those columns would be invisible leftovers, so they are cleared.
        if (!igual(c, "16"))
            limpa(p, nomes({"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                            "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"}));
        p.escreve(kFinalidadeDoc, QStringLiteral("3"));
        p.tela.V_ModalidadePagamento = c;
    } else if (banco == 637 && emGrupo(c, QStringLiteral("45, 47"))) {
        // Sofisa's PIX codes lie outside its credit, slip and tax groups. The new row starts
        // without account, key, QR text or slip; the purpose 01 that ajustaSofisa has just written
        // is not in the list and stays.
        limpa(p,
              kContaFavorecido + nomes({"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE"}) + kBlocos + kDatasBoleto);
    }
}

// ---- Common tail ----------------------------------------------------------------------------------------
QVariant doTitulo(const Pagina& p, const char* coluna) {
    // A column that the title does not have gives a null value, which reads as 0 when taken as a
    // number. Callers can therefore test CODIGO_FAVORECIDO without checking that it exists.
    auto it = p.ctx.titulo.find(s(coluna));
    return it == p.ctx.titulo.end() ? QVariant() : it->second;
}

// Order matters: first the supplier's data fill empty columns, then the title's favoured party
// overrides them, and last the panels that ended up hidden take their data away. It must follow
// the bank's function, whose visibility decisions it reads.
void cauda(Pagina& p) {
    Tela& t = p.tela;
    Linha& l = p.linha;
    auto algum = [&](std::initializer_list<const char*> lista) {
        // True when at least one of the named panels is really on view, containers included. It
        // depends on MostraTabBanco having hidden the other banks' tabs; a tab never set counts as
        // visible and would match here.
        for (const char* n : lista)
            if (mostrado(t, s(n))) return true;
        return false;
    };
    const QString razao = QStringLiteral("RAZAO_SOCIAL_FAVORECIDO");
    const QString cnpj = QStringLiteral("CNPJ_CPF_FAVORECIDO");
    const QString tipo = QStringLiteral("TIPO_PESSOA_FAVORECIDO");
    if (p.inserindo() && l.vazio(razao) &&
        algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
               "pnlFavorecidoUnb", "pnlFavorecidoCtb", "TabBradesco", "TabBradescoCNAB240", "TabHSBC",
               "PnlFavorecidoSicoob"}))
        p.escreve(razao, doTitulo(p, "RAZAO_SOCIAL_FORNECEDOR"));
    const bool itau = mostrado(t, QStringLiteral("pnlFavorecidoItau"));
    // Not limited to insertion: the drawee and payer are completed on any writable row, but only
    // where still empty. Reading l.valores with brackets adds a null entry for a missing column,
    // without logging a write.
    if (itau) {
        p.chama(QStringLiteral("Q_EmpresaLocal"));
        if (l.vazio(QStringLiteral("RAZAO_SOCIAL_SACADOR")))
            p.escreve(QStringLiteral("RAZAO_SOCIAL_SACADOR"), l.valores[razao]);
        // The payer's name decides for all three columns. If it is already filled, person type and
        // document are left alone, so data of two companies are not mixed.
        if (p.ctx.empresa && l.vazio(QStringLiteral("RAZAO_SOCIAL_PAGADOR"))) {
            const auto& e = *p.ctx.empresa;
            auto v = [&](const char* c) {
                auto it = e.find(s(c));
                return it == e.end() ? QVariant() : it->second;
            };
            p.escreve(QStringLiteral("RAZAO_SOCIAL_PAGADOR"), v("razao_social"));
            p.escreve(QStringLiteral("TIPO_PESSOA_PAGADOR"), v("tipo_pessoa"));
            p.escreve(QStringLiteral("CNPJ_CPF_PAGADOR"), v("cgc"));
        }
    }
    // The list differs from the one used for the name: for Banco do Brasil, Real, Unibanco and
    // Citibank it asks for the data panel. With Banco do Brasil's code 11 the name is filled but
    // the document is not.
    if (p.inserindo() && l.vazio(cnpj) &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal",
               "pnlDadosFavorecidoUnb", "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander",
               "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        p.escreve(tipo, doTitulo(p, "TIPO_PESSOA_FORNECEDOR"));
        p.escreve(cnpj, doTitulo(p, "CGC_FORNECEDOR"));
    }
    // Comes after the document has been filled so that the drawee can copy it; moved above that
    // step it could copy an empty value.
    if (itau && l.vazio(QStringLiteral("CNPJ_CPF_SACADOR"))) {
        p.escreve(QStringLiteral("TIPO_PESSOA_SACADOR"), l.valores[tipo]);
        p.escreve(QStringLiteral("CNPJ_CPF_SACADOR"), l.valores[cnpj]);
    }
    // A title with a separate favoured party pays that party, so its document, bank, agency,
    // account and name replace whatever the steps above wrote, even in columns that already had a
    // value.
    if (p.inserindo() && doTitulo(p, "CODIGO_FAVORECIDO").toDouble() != 0) {
        p.escreve(tipo, doTitulo(p, "TIPO_PESSOA_FORNECEDOR"));
        p.escreve(cnpj, doTitulo(p, "CGC_FAVORECIDO"));
        p.escreve(kBancoForn, doTitulo(p, "CODIGO_BANCO_FAVORECIDO_CCE"));
        p.escreve(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), doTitulo(p, "AGENCIA_FAVORECIDO_CCE"));
        p.escreve(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), doTitulo(p, "CONTA_FAVORECIDO_CCE"));
        p.escreve(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), doTitulo(p, "DIGITO_AGENCIA_CCE"));
        p.escreve(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), doTitulo(p, "DIGITO_CONTA_FAVORECIDO_CCE"));
        p.escreve(razao, doTitulo(p, "RAZAO_FAVORECIDO"));
    }
    const int banco = p.ctx.banco;
    const bool cnab = p.ctx.leiaute == QLatin1String("CNAB 240");
    // Names the panel whose visibility decides whether the favoured data stay. `dados` selects the
    // inner panel where a bank has two. For 237 the layout decides instead, and 41, 422, 399, 637
    // and 756 use one panel for both questions.
    auto painel = [&](bool dados) -> QString {
        switch (banco) {
        case 341:
            return dados ? s("pnlDadosFavorecidoItau") : s("pnlFavorecidoItau");
        case 237:
            return cnab ? s("pnlDadosFavorecidoBradesco") : s("TabBradesco");
        case 1:
            return dados ? s("pnlDadosFavorecidoBB") : s("pnlFavorecidoBB");
        case 33:
            return dados ? s("pnlDadosFavorecidoSantander") : s("pnlFavorecidoSantander");
        case 41:
            return s("PnlBanrisulFavorecido");
        case 422:
            return s("PnlSafraFavorecido");
        case 356:
            return dados ? s("pnlDadosFavorecidoReal") : s("pnlFavorecidoReal");
        case 409:
            return dados ? s("pnlDadosFavorecidoUnb") : s("pnlFavorecidoUnb");
        case 745:
            return dados ? s("pnlDadosFavorecidoCtb") : s("pnlFavorecidoCtb");
        case 399:
            return s("TabHSBC");
        case 637:
            return s("pnlSofisaFavorecido");
        case 756:
            return s("PnlFavorecidoCPF_CNPJSicoob");
        default:
            // An empty name switches off the checks below, so for a bank not listed here nothing
            // is cleared.
            return {};
        }
    };
    // Taxes hide the favoured panel, so a name the user cannot see is not saved with the row. With
    // Banco do Brasil's code 16 the name just copied from the title's favoured party is removed
    // here.
    if (p.inserindo() && !l.vazio(razao)) {
        const QString n = painel(false);
        if (!n.isEmpty() && !mostrado(t, n)) p.escreve(razao, QVariant());
    }
    if (p.inserindo() && !l.vazio(cnpj)) {
        // Checked apart from the name because the data panel can be hidden while the outer one
        // shows. Person type goes with the document, since one without the other has no use.
        const QString n = painel(true);
        if (!n.isEmpty() && !mostrado(t, n)) {
            p.escreve(tipo, QVariant());
            p.escreve(cnpj, QVariant());
        }
    }
}

} // namespace

// ---- Tela, Linha, Pagina --------------------------------------------------------------------------------
bool Tela::visivel(const QString& nome) const {
    auto it = controles.find(nome);
    // Both a control that was never mentioned and one without a recorded visibility count as
    // visible. Hiding must therefore be explicit, and a misspelt name reads as visible instead of
    // failing.
    return it == controles.end() || it->second.visivel.value_or(true);
}
bool Tela::habilitado(const QString& nome) const {
    auto it = controles.find(nome);
    // As with visibility, the absence of a record means enabled.
    return it == controles.end() || it->second.habilitado.value_or(true);
}
int Tela::item(const QString& nome, int padrao) const {
    auto it = controles.find(nome);
    // `padrao` is returned both for an unknown group and for a group whose item was never set; a
    // recorded -1 is returned as it is, meaning that nothing is selected.
    return it == controles.end() ? padrao : it->second.item.value_or(padrao);
}
void Tela::editavel(const QString& nome, bool sim) {
    // Making a field editable also enables it, but making it read-only leaves the enabled state as
    // it was. Turning editing off and on again can thus enable a field that had been disabled.
    controles[nome].habilitado = sim ? std::optional<bool>(true) : controles[nome].habilitado;
    controles[nome].somenteLeitura = !sim;
}
void Tela::unicaPagina(const QString& controle, const QStringList& paginas, const QString& pagina) {
    // Also shows the page control itself, so a caller that must keep a hidden control hidden has
    // to save and restore its visibility, as ajustaPagfor does for code 01.
    mostra(controle, true);
    for (const QString& n : paginas)
        mostra(n, n == pagina);
    ativa[controle] = pagina;
}

QString Linha::texto(const QString& coluna) const {
    // Missing and null columns both read as an empty text, so callers need no separate check.
    // Blanks are kept; those who care trim the result.
    auto it = valores.find(coluna);
    return it == valores.end() || it->second.isNull() ? QString() : it->second.toString();
}
double Linha::numero(const QString& coluna) const {
    // Empty or non-numeric text gives 0, so zero can also mean that there is no number. The
    // conversion expects a decimal point: "12,5" yields 0 and not 12.5.
    return texto(coluna).trimmed().toDouble();
}
void Linha::escreve(const QString& coluna, const QVariant& valor) {
    // valores keeps the last value of a column, while escritas keeps each write in order, repeated
    // columns included. A clear followed by a default thus leaves two entries, and the later one
    // holds the result.
    valores[coluna] = valor;
    escritas.emplace_back(coluna, valor);
}

void Pagina::escreve(const QString& coluna, const QVariant& valor) {
    // The gate for the defaults in this unit: where the row cannot be written the call does
    // nothing and reports nothing. LimpaContaPix deliberately goes around it by writing to the
    // Linha directly.
    if (podeEscrever()) linha.escreve(coluna, valor);
}

bool emGrupo(const QString& codigo, const QString& grupo) {
    // Searches the code as a piece of the text: "03" is found in "01, 03, 05". This works only for
    // whole codes of the same width as the list's entries, since "1" would be found in "01, 10"
    // too. The empty check is needed because an empty text is contained in any text.
    return !codigo.isEmpty() && grupo.contains(codigo);
}

// ---- Catalogues -----------------------------------------------------------------------------------------
const std::vector<ItemModalidade>& listaModalidades(int banco, const QString& leiaute) {
    // Each catalogue is built once and returned by reference, which stays valid while the program
    // runs. Captions are UTF-8 and codes plain ASCII, hence the two decoders.
    auto lista = [](std::initializer_list<std::pair<const char*, const char*>> itens) {
        std::vector<ItemModalidade> r;
        for (const auto& [legenda, codigo] : itens)
            r.push_back({QString::fromUtf8(legenda), QString::fromLatin1(codigo)});
        return r;
    };
    // The order is part of the contract: SetaModalidadeBB switches on the position in this list,
    // where 0 is code 01, 5 is 10 and 11 is DARF Simples (18). Inserting a line in the middle
    // shifts those cases.
    static const std::vector<ItemModalidade> bb =
        lista({{"Crédito em Conta Corrente", "01"},
               {"Crédito Administrativo", "02"},
               {"DOC/TED - Documento de Crédito", "03"},
               {"Cartão Salário", "04"},
               {"Crédito em Conta Poupança", "05"},
               {"OP à disposição", "10"},
               {"Liquidação de Títulos do próprio Banco", "30"},
               {"Pagamento de Títulos de outros Bancos", "31"},
               {"Pagamento de Contas e Tributos com Código de Barras", "11"},
               {"Tributo - DARF Normal", "16"},
               {"Tributo - GPS (Guia da Previdência Social)", "17"},
               {"Tributo - DARF Simples", "18"},
               {"Tributo - DARJ", "21"},
               {"Tributo - GARE-SP ICMS", "22"},
               {"Tributo - GARE-SP DR", "23"},
               {"Tributo - GARE-SP ITCMD", "24"}});
    // The captions also appear on the form, because ajustaSantander puts the row's description on
    // the sub-tab it opens.
    static const std::vector<ItemModalidade> santander =
        lista({{"Crédito em Conta Corrente", "01"},
               {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
               {"Crédito em Conta Poupança", "05"},
               {"Ordem de Pagamento/Recibo", "10"},
               {"Pagamento de Contas e Tributos com Código de Barras", "11"},
               {"Tributo - DARF Normal", "16"},
               {"Tributo - GPS (Guia da Previdência Social)", "17"},
               {"Tributo - DARF Simples", "18"},
               {"Caixa \"Autenticação\"", "20"},
               {"Tributo - GARE SP ICMS", "22"},
               {"Tributo - GARE SP DR", "23"},
               {"Tributo - GARE SP ITCMD", "24"},
               {"Tributo - IPVA SP, RS e MG", "25"},
               {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
               {"Tributo - DPVAT SP, RS e MG", "27"},
               {"Liquidação de Títulos do Próprio Banco", "30"},
               {"Liquidação de Títulos outros Bancos", "31"},
               {"Ordem de Crédito por Teleprocessamento - OCT", "35"}});
    // One of two lists for bank 237; this one serves any layout other than "CNAB 240". Its codes
    // 07 and 08 are TEDs and have no counterpart in the other list.
    static const std::vector<ItemModalidade> pagfor = lista({{"Crédito Conta Corrente", "01"},
                                                             {"Cheque OP - Ordem Pagamento", "02"},
                                                             {"DOC - Documento Ordem de Crédito", "03"},
                                                             {"Crédito Conta Corrente Real Time", "05"},
                                                             {"TED CIP", "07"},
                                                             {"TED STR", "08"},
                                                             {"Título de Terceiro (Boleto Bancário)", "31"},
                                                             {"Rastreamento de Titulo (DDA)", "30"}});
    // Many captions end in a tab character. itemDaLegenda compares the whole text, so trimming
    // them here would stop matching descriptions that carry the tab.
    static const std::vector<ItemModalidade> cnab =
        lista({{"Cadastro de favorecidos \t", "99"},
               {"Cartão Salário\t", "04"},
               {"Cheque Pagamento / Administrativo\t", "02"},
               {"Crédito em Conta Corrente\t", "01"},
               {"Crédito em Conta Poupança\t", "05"},
               {"Débito em Conta Corrente\t", "50"},
               {"Depósito Judicial em Conta Corrente\t", "71"},
               {"Depósito Judicial em Poupança\t", "72"},
               {"DOC/TED\t", "03"},
               {"Extrato de Conta Corrente\t", "40"},
               {"Extrato de Conta Investimento\t", "73"},
               {"Extrato para Gestão de Caixa\t", "70"},
               {"Liquidação de Títulos do Próprio Banco", "30"},
               {"OP à Disposição\t", "10"},
               {"Pagamento com Autenticação\t", "20"},
               {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
               {"Pagamento de Títulos de Outros Bancos", "31"},
               {"Pix QR-CODE", "47"},
               {"Pix Transferência", "45"},
               {"TED - Mesma Titularidade \t", "43"},
               {"TED - Outra Titularidade \t", "41"},
               {"TED para Transferência de Conta Investimento\t", "44"},
               {"Tributo - DARF Normal\t", "16"},
               {"Tributo - DARF Simples\t", "18"},
               {"Tributo - DARJ\t", "21"},
               {"Tributo - DPVAT\t", "27"},
               {"Tributo - GARE-SP DR\t", "23"},
               {"Tributo - GARE-SP ICMS\t", "22"},
               {"Tributo - GARE-SP ITCMD\t", "24"},
               {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
               {"Tributo - IPTU - Prefeituras\t", "19"},
               {"Tributo - IPVA\t", "25"},
               {"Tributo - Licenciamento\t", "26"}});
    static const std::vector<ItemModalidade> itau =
        lista({{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
               {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
               {"DOC \"C\"", "03"},
               {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
               {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
               {"DOC \"D\"", "07"},
               {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
               {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
               {"DARF NORMAL", "16"},
               {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
               {"DARF SIMPLES", "18"},
               {"IPTU", "19"},
               {"GARE - SP ICMS", "22"},
               {"IPVA", "25"},
               {"DPVAT", "27"},
               {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
               {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
               {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
               {"TED - OUTRO TITULAR", "41"},
               {"TED - MESMO TITULAR", "43"},
               {"CARTÃO SALÁRIO", "60"},
               {"PIX TRANSFERÊNCIA", "45"},
               {"PIX QR-CODE", "47"}});
    static const std::vector<ItemModalidade> real =
        lista({{"Crédito em Conta Corrente", "01"},
               {"Cheque Pagamento / Administrativo", "02"},
               {"DOC / TED", "03"},
               {"Recibo (OP à Disposição)", "10"},
               {"Pagamento de Contas e Tributos com Código de Barras", "11"},
               {"Tributo - DARF Normal", "16"},
               {"Tributo - GPS (Guia da Previdência Social)", "17"},
               {"Tributo - DARF Simples", "18"},
               {"Pagamento com Autenticação", "20"},
               {"Tributo - GARE SP ICMS", "22"},
               {"Tributo - GARE SP DR", "23"},
               {"Tributo - GARE SP ITCMD", "24"},
               {"Tributo - IPVA SP", "25"},
               {"Tributo - Licenciamento SP", "26"},
               {"Tributo - DPVAT SP", "27"},
               {"Liquidação de Títulos do Próprio Banco", "30"},
               {"Pagamento de Títulos de Outros Bancos", "31"},
               {"TED - Outra Titularidade", "41"},
               {"TED - Mesma Titularidade", "43"}});
    static const std::vector<ItemModalidade> hsbc =
        lista({{"Crédito Conta Corrente", "01"},
               {"Crédito Administrativo", "02"},
               {"DOC - Documento de Crédito", "03"},
               {"Crédito em Conta Poupança", "05"},
               {"Emissão de Cheque Salário", "07"},
               {"Arrecadação de Tributos Federais", "34"},
               {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
               {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
               {" ", ""}});
    // Codes 05, 06 and 07 are taxes in this list, whereas 05 is a savings credit in most of the
    // others; ajustaUnibanco follows this numbering.
    static const std::vector<ItemModalidade> unibanco =
        lista({{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
               {"Crédito em Conta Corrente do Unibanco", "02"},
               {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
               {"Ordem Pagamento/Cheque Administrativo", "04"},
               {"Liquidação de Títulos do Próprio Banco", "30"},
               {"Pagamento de Títulos de Outros Bancos", "31"},
               {"Tributo - DARF Simples", "05"},
               {"Tributo - DARF Normal", "06"},
               {"Tributo - GPS (Guia da Previdência Social)", "07"}});
    // Three-digit codes, so a row of this bank cannot be tested against the two-digit groups used
    // elsewhere.
    static const std::vector<ItemModalidade> citibank =
        lista({{"DOC COMPE", "071"},
               {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
               {"Cheque administrativo", "073"},
               {"Pagamento de título bancário (Ficha de Compensação)", "081"},
               {"TED (novo)", "083"}});
    // Returned for banks without a fixed catalogue, among them the four of listaDoBanco. A
    // reference needs an object that outlives the call, so the empty list is static as well.
    static const std::vector<ItemModalidade> vazia;
    switch (banco) {
    case 1:
        return bb;
    case 33:
        return santander;
    case 237:
        return leiaute == QLatin1String("CNAB 240") ? cnab : pagfor;
    case 341:
        return itau;
    case 356:
        return real;
    case 399:
        return hsbc;
    case 409:
        return unibanco;
    case 745:
        return citibank;
    default:
        return vazia;
    }
}

int itemDaLegenda(const std::vector<ItemModalidade>& lista, const QString& descricao) {
    // The match is exact in case, accents and blanks, and the first hit wins. When nothing matches
    // the result is -1, which callers must test before using it as an index.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].legenda == descricao) return int(i);
    return -1;
}

const std::vector<std::pair<QString, QString>>& tabsBancos() {
    // MostraTabBanco hides exactly the tabs in this list, so a bank tab missing from it would stay
    // visible for each bank. 237 has two entries with the same caption, one per layout.
    static const std::vector<std::pair<QString, QString>> tabs{{s("TabBrasil"), s("Banco do Brasil")},
                                                               {s("TabSantander"), s("Santander")},
                                                               {s("tabBanrisul"), s("Banrisul")},
                                                               {s("TabBradesco"), s("Bradesco")},
                                                               {s("TabBradescoCNAB240"), s("Bradesco")},
                                                               {s("TabItau"), s("Itaú")},
                                                               {s("TabReal"), s("Banco Real")},
                                                               {s("TabHSBC"), s("HSBC")},
                                                               {s("TabUnibanco"), s("Unibanco")},
                                                               {s("TabCitibank"), s("CitiBank")},
                                                               {s("tabSofisa"), s("Sofisa")},
                                                               {s("TbSSicoob"), s("SICOOB")},
                                                               {s("tabSafra"), s("Safra")}};
    return tabs;
}

// The result must be spelt as in tabsBancos and in the parent map, or no tab would be shown for
// the bank. Only 237 looks at the layout: "CNAB 240" gives one tab and anything else the other.
QString tabDoBanco(int banco, const QString& leiaute) {
    switch (banco) {
    case 1:
        return s("TabBrasil");
    case 33:
        return s("TabSantander");
    case 41:
        return s("tabBanrisul");
    case 237:
        return leiaute == QLatin1String("CNAB 240") ? s("TabBradescoCNAB240") : s("TabBradesco");
    case 341:
        return s("TabItau");
    case 356:
        return s("TabReal");
    case 399:
        return s("TabHSBC");
    case 409:
        return s("TabUnibanco");
    case 745:
        return s("TabCitibank");
    case 637:
        return s("tabSofisa");
    case 756:
        return s("TbSSicoob");
    case 422:
        return s("tabSafra");
    default:
        return {};
    }
}

// Names the control in which the modality is chosen, for the same banks and the same layout split
// as tabDoBanco. A bank added to one has to be added to the other; an unknown bank gives an empty
// name.
QString controleModalidade(int banco, const QString& leiaute) {
    switch (banco) {
    case 1:
        return s("dbFormaLancamento");
    case 33:
        return s("dbFormaLancamentoSantander");
    case 41:
        return s("cmbBanrisulModalidade");
    case 237:
        return leiaute == QLatin1String("CNAB 240") ? s("DBCBFormaLancamentoBradesco") : s("DBComboBox1");
    case 341:
        return s("dbFormaLancamentoItau");
    case 356:
        return s("dbFormaLancamentoReal");
    case 399:
        return s("DBComboBox2");
    case 409:
        return s("dbFormaLancamentoUnb");
    case 745:
        return s("dbFormaLancamentoCtb");
    case 637:
        return s("cmbSofisaModalidade");
    case 756:
        return s("DBLkC_ModalidadeSicoob");
    case 422:
        return s("cmbSafraModalidade");
    default:
        return {};
    }
}

bool listaDoBanco(int banco) {
    // These are the banks for which AjustaTelaModalidade also runs AjustaCampos and for which
    // listaModalidades has no entries of its own.
    return banco == 41 || banco == 422 || banco == 637 || banco == 756;
}

void MostraTabBanco(Tela& tela, int banco, const QString& leiaute) {
    const QString aba = tabDoBanco(banco, leiaute);
    // Every tab of the list gets an explicit state, which the visibility tests elsewhere rely on.
    // For an unknown bank the name is empty, so all of them are hidden.
    for (const auto& [nome, legenda] : tabsBancos())
        tela.mostra(nome, nome == aba);
    tela.ativa[QStringLiteral("PageControl1")] = aba;
    // A code from the previous bank must not be compared with the new bank's groups, so
    // AjustaCampos starts as if there had been no earlier modality.
    tela.V_ModalidadePagamento.clear();
}

void AjustaTelaModalidade(Pagina& p) {
    Tela& t = p.tela;
    // Reset before the bank's function runs: the CNAB 240 branch of 237 shows the PIX page again
    // and Santander the observation panel, while other banks leave both hidden.
    t.mostra(QStringLiteral("TabPix"), false);
    t.mostra(QStringLiteral("pnlObservacao"), false);
    const bool cnab = p.ctx.leiaute == QLatin1String("CNAB 240");
    switch (p.ctx.banco) {
    case 1:
        ajustaBB(p);
        break;
    case 33:
        ajustaSantander(p);
        break;
    case 341:
        ajustaItau(p);
        break;
    case 356:
        ajustaReal(p);
        break;
    case 409:
        ajustaUnibanco(p);
        break;
    case 237:
        if (cnab)
            ajustaBradescoCnab240(p);
        else
            ajustaPagfor(p);
        break;
    case 41:
        // Screen first, then defaults. For a row being inserted AjustaCampos rewrites the chamber
        // and its lock, so swapping the calls would let the screen step overwrite them. The same
        // order holds for the other three database-list banks.
        ajustaBanrisul(p);
        AjustaCampos(p);
        break;
    case 422:
        ajustaSafra(p);
        AjustaCampos(p);
        break;
    case 637:
        ajustaSofisa(p);
        AjustaCampos(p);
        break;
    case 745:
        ajustaCitibank(p);
        break;
    case 756:
        ajustaSicoob(p);
        AjustaCampos(p);
        break;
    // 399 also lands here: its pages are arranged by AjustaMostraBradescoHsbc, and only the common
    // tail runs for it.
    default:
        break;
    }
    // Last on purpose, because it decides by the panels the calls above left visible.
    cauda(p);
}

// Turns the description picked by the user into the modality code and the defaults that go with
// it. It reads DESCRICAO_MODALIDADE, not the code, so the description has to be in the row before
// the call.
void SetaModalidadeBB(Pagina& p) {
    if (p.ctx.banco != 1) return;
    // Happens before the description is looked up, so these two columns are cleared even when the
    // description matches nothing and the function stops.
    limpa(p, nomes({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}));
    if (p.inserindo()) {
        p.escreve(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
        // General default for a new row; the cases below replace it with 30 or 98 where the
        // modality needs another purpose.
        p.escreve(kFinalidadeDoc, QStringLiteral("20"));
    }
    const auto& lista = listaModalidades(1);
    const int item = itemDaLegenda(lista, p.linha.texto(QStringLiteral("DESCRICAO_MODALIDADE")));
    if (item < 0) return;
    p.escreve(kModalidade, lista[size_t(item)].codigo);
    const QStringList contribuinte = nomes({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    // The number is the position in Banco do Brasil's catalogue and not the code: case 3 is code
    // 04, case 4 is 05, case 5 is 10 and case 11 is 18.
    switch (item) {
    case 0:
        // A credit in current account is made inside the same bank, so the favoured bank is fixed
        // at 1.
        p.escreve(kBancoForn, 1);
        limpa(p, contribuinte);
        break;
    case 1:
        p.escreve(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QString(""));
        p.escreve(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QString(""));
        limpa(p, contribuinte);
        break;
    case 2:
        limpa(p, contribuinte);
        break;
    case 3:
        // Written for an edited row as well, unlike the other purposes in this function, which are
        // set only on insertion.
        p.escreve(kFinalidadeDoc, QStringLiteral("30"));
        limpa(p, contribuinte);
        break;
    case 4:
        if (p.inserindo()) p.escreve(kFinalidadeDoc, QStringLiteral("20"));
        break;
    case 5:
        // An order left at the counter has no destination account, so bank, agency, account and
        // digits are all cleared; this fits the lock that ajustaBB puts on these fields for code
        // 10.
        limpa(p, kContaFavorecido);
        break;
    case 11:
        // DARF Simples is the only tax with starting values of its own: purpose 98, revenue code
        // 6106 and accumulated gross revenue 0.
        if (p.inserindo()) {
            p.escreve(kFinalidadeDoc, QStringLiteral("98"));
            p.escreve(QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
            p.escreve(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), 0);
        }
        break;
    // Covers positions 6 to 10 and 12 to 15, that is the slips, the bar-code payments and the
    // remaining taxes, which share purpose 98 on insertion.
    default:
        if (p.inserindo()) p.escreve(kFinalidadeDoc, QStringLiteral("98"));
        break;
    }
}

void AjustaMostraBradescoHsbc(Pagina& p) {
    Tela& t = p.tela;
    const QString c = p.codigo();
    // The bank is tested along with the tab because a tab without a recorded state counts as
    // visible; the tab alone could send another bank's row through this branch.
    if (t.visivel(QStringLiteral("TabBradesco")) && p.ctx.banco == 237) {
        const QString pg = QStringLiteral("PageControl2");
        auto unica = [&](const char* pagina, const char* legenda) {
            t.unicaPagina(pg, kSubPagfor, s(pagina));
            if (legenda) t.legenda(s(pagina), s(legenda));
        };
        // The argument says whether the field may be edited, while the control stores the
        // opposite. Codes 02, 07 and 31 pass false, and 01, 03, 05 and 08 pass true.
        auto valor = [&](bool editavel) { t[QStringLiteral("DBEdit1")].somenteLeitura = !editavel; };
        // Shared by DOC and both TEDs. The date and time pair is shown only for the TEDs; the
        // radio groups are enabled each time, with the click rule of the first asked for in
        // between, after that group is enabled.
        auto doc = [&](const char* legenda, bool dataHora) {
            unica("TabSheet_doc", legenda);
            t.habilita(QStringLiteral("AdrockRadioGroup2"), true);
            p.chama(QStringLiteral("AdrockRadioGroup2Click"));
            t.habilita(QStringLiteral("AdrockRadioGroup3"), true);
            t.habilita(QStringLiteral("AdrockRadioGroup4"), true);
            t.mostra(QStringLiteral("Label2"), dataHora);
            t.mostra(QStringLiteral("AdrockDBDateTimeEdit4"), dataHora);
        };
        if (igual(c, "01")) {
            unica("TabSheet_cc", "Crédito em Conta Corrente");
            // A plain credit carries no instruction, so one left by another modality is removed;
            // the guard in Pagina::escreve protects a row that is only being viewed.
            p.escreve(QStringLiteral("INSTRUCAO"), QVariant());
            t.mostra(QStringLiteral("Label45"), true);
            t.mostra(QStringLiteral("AdrockRadioGroup5"), true);
            valor(true);
            t.mostra(QStringLiteral("Label3"), false);
            t.mostra(QStringLiteral("AdrockDBDateTimeEdit1"), false);
            if (p.inserindo()) p.escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05"));
        } else if (igual(c, "02")) {
            unica("TabSheet_ChequeOp", nullptr);
            valor(false);
        } else if (igual(c, "03")) {
            doc("DOC - Documento de Ordem de Crédito", false);
            valor(true);
        } else if (igual(c, "05")) {
            unica("TabSheet_cc", "Crédito em Conta Corrente Real Time");
            // Code 05 uses the same page as 01 with the opposite controls: Label45 and its group
            // are hidden, Label3 and the date are shown. Each branch sets all four, so switching
            // back and forth leaves no mixture.
            t.mostra(QStringLiteral("Label45"), false);
            t.mostra(QStringLiteral("AdrockRadioGroup5"), false);
            valor(true);
            t.mostra(QStringLiteral("Label3"), true);
            t.mostra(QStringLiteral("AdrockDBDateTimeEdit1"), true);
        } else if (igual(c, "07")) {
            doc("TED CIP", true);
            valor(false);
        } else if (igual(c, "08")) {
            doc("TED STR", true);
            valor(true);
        } else if (igual(c, "31")) {
            unica("TabSheet_terceiro", "Título de Terceiro");
            exitSeBanco(p, "edBanco");
            valor(false);
        }
        return;
    }
    if (!t.visivel(QStringLiteral("TabHSBC")) || p.ctx.banco != 399) return;
    const QString pg = QStringLiteral("PageControl3");
    const QStringList subs = nomes({"TabSheet1", "TabSheet2"});
    // The four flags open the purpose group, the agency pair (DBEdit7 and DBEdit9), the account
    // pair (DBEdit8 and DBEdit10) and the INSS controls. The savings credit (05), for example,
    // passes true, false, true, false: the account can be edited and the agency is read-only.
    auto credito = [&](const char* legenda, bool finalidade, bool agencia, bool conta, bool inss) {
        t.unicaPagina(pg, subs, QStringLiteral("TabSheet1"));
        t.legenda(QStringLiteral("TabSheet1"), s(legenda));
        t[QStringLiteral("AdrockDBRadioGroup12")].somenteLeitura = !finalidade;
        t.editavel(QStringLiteral("DBEdit7"), agencia);
        t.editavel(QStringLiteral("DBEdit9"), agencia);
        t.editavel(QStringLiteral("DBEdit8"), conta);
        t.editavel(QStringLiteral("DBEdit10"), conta);
        for (const char* n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
            t.mostra(s(n), inss);
    };
    // Only opens the value field and has no way to close it. The codes 07 and 34 and the slips do
    // not call it, so they leave the field as they found it.
    auto valor = [&] { t[QStringLiteral("DBEdit3")].somenteLeitura = false; };
    if (igual(c, "01")) {
        credito("Crédito em Conta Corrente", true, true, true, false);
        valor();
    } else if (igual(c, "02")) {
        credito("Crédito Administrativo", true, true, false, false);
        valor();
    } else if (igual(c, "03")) {
        credito("DOC - Documento de Ordem de Crédito", true, true, true, false);
        valor();
    } else if (igual(c, "05")) {
        credito("Crédito em Conta Poupança", true, false, true, false);
        valor();
    } else if (igual(c, "07")) {
        credito("Emissão de Cheque Salário", true, false, false, false);
    } else if (igual(c, "34")) {
        credito("Arrecadação de Tributos Federeais", false, false, false, true);
    } else if (umDe(c, {"30", "31"})) {
        t.unicaPagina(pg, subs, QStringLiteral("TabSheet2"));
        t.legenda(QStringLiteral("TabSheet2"),
                  igual(c, "30") ? s("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                 : s("Liquidação de Títulos em Carteira em outros Bancos"));
        // The slip page works with a bank of its own, so its exit rule is asked for when the row
        // already holds a bank number above zero.
        exitSeBanco(p, "DBEdit13");
    }
}

void LimpaContaPix(Pagina& p) {
    const QString c = p.codigo();
    // 45 is cleaned in whatever state the row is, 47 only while it is being edited; any other code
    // leaves the function at once.
    if (!(igual(c, "45") || (igual(c, "47") && p.editando()))) return;
    // The one write a show makes on an edited row: a PIX row keeps no bank account.
    for (const QString& col : kContaFavorecido)
        p.linha.escreve(col, QVariant());
    // The two PIX forms exclude each other: a key transfer drops the QR text, and a QR payment
    // drops the key and its type. These writes also go straight to the row, without the guard.
    if (igual(c, "45"))
        p.linha.escreve(QStringLiteral("PIX_QRCODE"), QVariant());
    else {
        p.linha.escreve(QStringLiteral("TIPO_CHAVE"), QVariant());
        p.linha.escreve(QStringLiteral("CHAVE_PIX"), QVariant());
    }
}

// Returns the message to show when the row may not be saved, or nothing when it may. The checks
// concern bank 41 only. The arguments are the selected positions of two radio groups, where a
// negative number means no choice.
std::optional<QString> recusaGravacao(int banco, const QString& codigo, int itemCamaraBanrisul,
                                      int itemTipoChaveBanrisul, const QString& chaveBanrisul) {
    if (banco != 41) return std::nullopt;
    // Position 2 of the chamber group is the PIX chamber, so it is refused together with any other
    // modality. The opposite case, 45 with another chamber, is not refused here.
    if (itemCamaraBanrisul == 2 && codigo != QLatin1String("45"))
        return s("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    if (codigo == QLatin1String("45")) {
        if (itemTipoChaveBanrisul < 0)
            return s(
                "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo "
                "PIX\" prenchido! Por favor verifique");
        // Positions 0 to 3 need a key, and a key made only of blanks counts as missing. Position 4
        // passes without one, in line with AjustaCampos, which keeps the bank account for it.
        if (itemTipoChaveBanrisul < 4 && chaveBanrisul.trimmed().isEmpty())
            return s("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                     "\"CHAVE "
                     "PIX\" prenchido! Por favor verifique");
    }
    return std::nullopt;
}

// ---- Static lists ---------------------------------------------------------------------------------------
const std::vector<CodigoGps>& codigosGps() {
    static const std::vector<CodigoGps> lista = [] {
        // Each pair is a payment code and the type of identifier it takes. The type does double
        // duty: it is returned as the document type and supplies the description when the code has
        // none of its own.
        const std::pair<int, char> codigos[] = {
            {1007, '7'}, {1104, '7'}, {1120, '7'}, {1147, '7'}, {1201, '1'}, {1406, '7'}, {1457, '7'},
            {1503, '7'}, {1554, '7'}, {1600, '7'}, {1651, '7'}, {1708, '7'}, {2003, '3'}, {2011, '3'},
            {2020, '3'}, {2100, '3'}, {2119, '3'}, {2208, '6'}, {2216, '6'}, {2305, '3'}, {2321, '6'},
            {2402, '3'}, {2429, '6'}, {2437, '3'}, {2445, '3'}, {2500, '3'}, {2607, '3'}, {2615, '3'},
            {2631, '3'}, {2640, '3'}, {2658, '6'}, {2682, '6'}, {2704, '6'}, {2712, '6'}, {2801, '6'},
            {2810, '6'}, {2909, '3'}, {2917, '3'}, {3000, '3'}, {3107, '6'}, {3204, '1'}, {4006, '1'},
            {4103, '3'}, {4200, '9'}, {4308, '9'}, {4316, '3'}, {5037, '3'}, {5045, '3'}, {5053, '3'},
            {5061, '3'}, {5088, '3'}, {5096, '3'}, {5100, '3'}, {5118, '3'}, {5126, '3'}, {5134, '3'},
            {6009, '2'}, {6106, '2'}, {6203, '2'}, {6300, '2'}, {6408, '3'}, {6432, '6'}, {6440, '1'},
            {6459, '8'}, {6467, '7'}, {8001, '2'}, {8109, '2'}, {8133, '2'}, {8141, '2'}, {8150, '2'},
            {8168, '2'}, {8176, '2'}, {8206, '2'}, {8257, '2'}, {9008, '8'}, {9016, '8'}};
        // Descriptions that take precedence over the general text of the type. 1007 has one here;
        // 1104, of the same type 7, gets the general text for NIT/PIS/PASEP.
        const std::map<int, const char*> proprias{
            {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
            {2100, "Empresas em Geral CNPJ"},
            {2208, "Empresas em Geral CEI"},
            {4006, "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
            {4200,
             "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo "
             "INSS)"},
            {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)"},
            {9008, "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"}};
        // Must hold an entry for each type used in the pairs above: the lookup uses at(), which
        // throws on a missing key, so a new type without a text would fail on the first call.
        const std::map<char, const char*> identificador{{'1', "Recolhimento DEBCAD"},
                                                        {'2', "Recolhimento - Referência"},
                                                        {'3', "Recolhimento de Empresa CNPJ"},
                                                        {'6', "Recolhimento de Empresa CEI"},
                                                        {'7', "Recolhimento de Contribuinte NIT/PIS/PASEP"},
                                                        {'8', "Recolhimento de Benefício NB"},
                                                        {'9', "Recolhimento Número do Título de Cobrança"}};
        std::vector<CodigoGps> r;
        for (const auto& [codigo, tipo] : codigos) {
            auto it = proprias.find(codigo);
            r.push_back({codigo, s(it != proprias.end() ? it->second : identificador.at(tipo)),
                         QString(QChar(tipo))});
        }
        return r;
    }();
    return lista;
}

namespace {
// Makes an SQL text literal: embedded quotes are doubled and the whole is wrapped, so d'agua
// becomes 'd''agua'. Text spliced into the statements below has to pass through here.
QString aspas(const QString& t) {
    QString r = t;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}
} // namespace

QString sqlTipoDocUnb() {
    QStringList linhas;
    // Each code becomes one row selected from dual; 1007 begins as 1007 "Código" and ends with '7'
    // "Tipo documento" FROM dual. The two texts go into one arg call so that a percent sign in the
    // first could not be taken for a placeholder of the second.
    for (const auto& g : codigosGps())
        linhas << QStringLiteral("%1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM dual")
                      .arg(g.codigo)
                      .arg(aspas(g.descricao), aspas(g.tipoDocumento));
    // The rows carry no SELECT of their own: the first comes from the opening text and the others
    // from the separator. The ORDER BY therefore stands once, at the end, and sorts the whole
    // union by document type, compared as text.
    return QStringLiteral("SELECT /*PRG #6018 */ ") + linhas.join(QStringLiteral(" UNION ALL SELECT ")) +
           QStringLiteral(" ORDER BY \"Tipo documento\"");
}

QString sqlFilialCitiBank() {
    // Branch codes are kept as text and quoted, because as numbers 001 would lose its leading
    // zeros.
    const std::pair<const char*, const char*> filiais[] = {
        {"001", "SÃO PAULO"},    {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
        {"007", "SALVADOR"},     {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
        {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
    QStringList linhas;
    for (const auto& [codigo, filial] : filiais)
        linhas << QStringLiteral("%1 \"Código\", %2 \"Filial\" FROM dual")
                      .arg(aspas(s(codigo)), aspas(s(filial)));
    // Same construction as the payment-code query, but without an ORDER BY, so the statement
    // itself does not promise any order of the branches.
    return QStringLiteral("SELECT /*PRG #6018 */ ") + linhas.join(QStringLiteral(" UNION ALL SELECT "));
}

QString sqlBoleto() {
    // Returns one row with three columns. Each marker stands inside quotes, so to the database it
    // is ordinary text and not a comment: run as it is, the query gives back the markers
    // themselves.
    return QStringLiteral(" SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO,         "
                          "'/*VALOR_CAMPO*/' VALOR_CAMPO,         '/*NOME_CAMPO*/' NOME_CAMPO    FROM DUAL ");
}

} // namespace erp::payment_modalities
