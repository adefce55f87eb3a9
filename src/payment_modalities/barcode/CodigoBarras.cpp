/*
 * Decides, bank by bank, how a typed bar code or digit line is checked and what happens when the
 * field is left. A fixed table describes each bank's block of controls and rules, and
 * BlocoBoletoDoBanco turns the matching row into a BlocoBoleto. SaidaCodigoBarras takes that block
 * and runs the checks in order, returning a refusal, a converted code or the wish to map the line.
 * Refusals are returned as data, with the control to focus, so nothing here opens a window. The
 * remaining functions look up bar-code types in the database.
 */
#include "payment_modalities/barcode/CodigoBarras.h"

#include <QRegularExpression>
#include <array>

#include "forms/Rotinas.h"
#include "platform/db/Session.h"

namespace erp::payment_modalities {

namespace {

// Compared exactly, case and blank included, and it matters for bank 237 alone.
const QString kCnab240 = QStringLiteral("CNAB 240");

// One row per block. Bank 237 has two, told apart by cnab240; the other banks have one each.
struct LinhaBloco {
    int banco;
    bool cnab240; // 237 only
    // The order must match the array campos in BlocoBoletoDoBanco, which copies the names by
    // position. An empty name stands for a control that the block does not have.
    const char* nomes[10];
    // The payment codes whose bar code is verified. How the text is read depends on contido.
    const char* codigos;
    // When true, codigos is searched as one text; when false, it is a list split at "|" and an
    // entry must match whole.
    bool contido;
    // When true, a code is not accepted until the supplier's bank is filled in.
    bool exigeBanco;
    bool antigo;
};

// tab, field, layout, label, clear, type, type look-up, type label, supplier bank, grid
const std::array<LinhaBloco, 13> kBlocos{{
    {1,
     false,
     {"TabBrasil", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "btnApagaCodBarBB", "dbtTipoCodBarBB",
      "psqTipoCodBarBB", "lblTipoCodBarBB", "dbtCodBancoFornBB", "DBCtrlGrid3"},
     "30|31",
     false,
     false,
     true},
    {33,
     false,
     {"TabSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", "SpeedButton23",
      "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander",
      "dbtCodBancoFornSantander", "DBCtrlGrid6"},
     "11|30|31",
     false,
     false,
     true},
    {41,
     false,
     {"tabBanrisul", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
      "btnBanrisulCodBarraLimpa", "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra",
      "LblTipoCodigoBarraBanrisul", "edtBanrisulBancoFornecedorTT", "DBCtrlGrid10"},
     "30, 31",
     true,
     true,
     false},
    {237,
     false,
     {"TabBradesco", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "SpeedButton1", "dbtTipoCodBar",
      "psqTipoCodBar", "lblTipoCodBar", "edBanco", "DBCtrlGrid1"},
     "31",
     false,
     false,
     true},
    {237,
     true,
     {"TabBradescoCNAB240", "edtCodBarBradesco", "rgTipoLayoutBradesco", "", "SpeedButton26",
      "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco",
      "DBCtrlGrid7"},
     "19|30|31",
     false,
     false,
     true},
    {341,
     false,
     {"TabItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "SpeedButton22", "dbtTipoCodBarItau",
      "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", "DBCtrlGrid5"},
     "13|19|28|30|31",
     false,
     false,
     true},
    {356,
     false,
     {"TabReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "SpeedButton16", "dbtTipoCodBarReal",
      "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", "DBCtrlGrid4"},
     "30|31",
     false,
     false,
     true},
    {399,
     false,
     {"TabHSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "SpeedButton12", "dbtTipoCodBarHSBC",
      "psqTipoCodBarHSBC", "lblTipoCodBarHSBC", "DBEdit13", "DBCtrlGrid2"},
     "31",
     false,
     false,
     true},
    {409,
     false,
     {"TabUnibanco", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "SpeedButton18", "dbtTipoCodBarUnb",
      "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "dbCtrlGrdUnb"},
     "30|31",
     false,
     false,
     true},
    {422,
     false,
     {"tabSafra", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras", "btnSafraCodBarraLimpa",
      "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra",
      "edtSafraBancoFornecedorTT", "grdSafraCodigoBarras"},
     "CAB, COB",
     true,
     true,
     false},
    {637,
     false,
     {"tabSofisa", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras",
      "btnSofisaCodBarraLimpa", "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra",
      "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", "DBCtrlGrid9"},
     "30, 31",
     true,
     true,
     false},
    {745,
     false,
     {"TabCitibank", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "SpeedButton20", "dbtTipoCodBarCtb",
      "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "dbCtrlGrdCtb"},
     "081",
     false,
     false,
     true},
    {756,
     false,
     {"TbSSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296", "SpBCodigoBarraSicoob",
      "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob",
      "DBEdtCodBancoFornSicoob", "DBCtrlGrid8"},
     "30, 31",
     true,
     true,
     false},
}};

// Accepts the ASCII digits 0 to 9 only, whereas QChar::isDigit would also take digits of other
// scripts. An empty text passes.
bool SoDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Title and focus stay empty; SaidaCodigoBarras fills in the focus, since it knows the block.
RecusaCodigo Erro(const QString& mensagem) {
    return RecusaCodigo{RecusaCodigo::Caixa::Erro, {}, mensagem, {}};
}

} // namespace

// The layout counts for bank 237 alone: with "CNAB 240" it gets TabBradescoCNAB240, otherwise
// TabBradesco. Bank 341 gets TabItau whatever the layout says. A bank without a row gives nullopt,
// which callers must test.
std::optional<BlocoBoleto> BlocoBoletoDoBanco(int banco, const QString& leiautePagfor) {
    const bool cnab240 = banco == 237 && leiautePagfor == kCnab240;
    for (const LinhaBloco& l : kBlocos) {
        if (l.banco != banco || l.cnab240 != cnab240) continue;
        BlocoBoleto b;
        b.banco = banco;
        // Pointers to the ten name fields, in the order of nomes. A field added to one list needs
        // its place in the other and in the loop's limit.
        QString* campos[] = {&b.tab,  &b.campo,        &b.leiaute,    &b.rotulo,          &b.limpa,
                             &b.tipo, &b.pesquisaTipo, &b.rotuloTipo, &b.bancoFornecedor, &b.grade};
        for (int i = 0; i < 10; ++i)
            *campos[i] = QString::fromLatin1(l.nomes[i]);
        b.codigosVerificados = QString::fromLatin1(l.codigos);
        b.contido = l.contido;
        b.exigeBancoFornecedor = l.exigeBanco;
        b.leiauteAntigo = l.antigo;
        return b;
    }
    return std::nullopt;
}

// Bank 237 answers with the control of its first block whatever layout is in use. A bank without a
// block gives an empty name.
QString LeiauteDaGrade(int banco) {
    if (banco == 237) return QStringLiteral("rg_Linha_Barra");
    const auto b = BlocoBoletoDoBanco(banco, {});
    return b ? b->leiaute : QString();
}

bool VerificaCodigoPagamento(const BlocoBoleto& bloco, const QString& codigoPagamento) {
    // An empty code has to be turned away first, because QString::contains finds an empty text in
    // any text.
    if (codigoPagamento.isEmpty()) return false;
    if (bloco.contido) return bloco.codigosVerificados.contains(codigoPagamento);
    // A whole entry has to match: in "11|30|31" the code "30" is found and "3" is not.
    return bloco.codigosVerificados.split(u'|').contains(codigoPagamento);
}

// An empty result means that the text is accepted. Length comes first, then digits, then check
// digits, so the check-digit routines receive digits only.
std::optional<RecusaCodigo> VerificaCodigo(LeiauteCodigo leiaute, const QString& texto) {
    if (leiaute == LeiauteCodigo::CodigoBarra) {
        // Just the upper limit is tested here; a text shorter than 44 goes on to the check-digit
        // test.
        if (texto.size() > 44)
            return Erro(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
        // A blank or a dot is a wrong code, not a conversion failure.
        if (!SoDigitos(texto) || !ValidaDVCodigoBarras(texto))
            return Erro(QStringLiteral("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de "
                                       "Barras não confere!"));
        return std::nullopt;
    }
    // The digit line has 47 places, three more than the bar code, because each of its three fields
    // carries a check digit.
    if (texto.size() > 47)
        return Erro(QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"));
    if (!SoDigitos(texto) || !ValidaLinhaDigitavel(texto))
        return Erro(
            QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"));
    return std::nullopt;
}

// The order matters: a missing supplier bank is refused before the code is looked at, and a
// refused code returns before the mapping is decided. At most one refusal is returned.
SaidaCodigo SaidaCodigoBarras(const BlocoBoleto& bloco, const QString& codigoPagamento, LeiauteCodigo leiaute,
                              const QString& texto, const QString& bancoFornecedor) {
    SaidaCodigo saida;
    // Blank text does not ask for the bank, so an empty field can be left freely.
    if (bloco.exigeBancoFornecedor && bancoFornecedor.trimmed().isEmpty() && !texto.trimmed().isEmpty()) {
        saida.recusa = RecusaCodigo{RecusaCodigo::Caixa::Advertencia, QStringLiteral(".:: Advertência ::."),
                                    QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                                    bloco.bancoFornecedor};
        return saida;
    }
    // The check digits are verified for the payment codes listed for the bank; with other codes
    // this step is skipped.
    if (!texto.isEmpty() && VerificaCodigoPagamento(bloco, codigoPagamento)) {
        if (auto recusa = VerificaCodigo(leiaute, texto)) {
            recusa->foco = bloco.campo;
            saida.recusa = recusa;
            return saida;
        }
        // Bank 33 also receives the code in bar-code form: a digit line is converted, and a bar
        // code is passed on unchanged.
        if (bloco.banco == 33)
            saida.codigoBarraBoleto =
                leiaute == LeiauteCodigo::LinhaDigitavel ? ConverteLinhaDigitavelCodBarra(texto) : texto;
    }
    // Reached without a refusal, and also when the payment code is not in the bank's list. Only a
    // digit line is mapped.
    saida.mapeia = leiaute == LeiauteCodigo::LinhaDigitavel && EnterMapeia(bloco.banco, texto);
    return saida;
}

// For bank 745 blanks around the text are ignored, so a text of blanks does not map there, while
// for other banks it does. A lone "!" does not map for any bank.
bool EnterMapeia(int banco, const QString& texto) {
    const QString t = banco == 745 ? texto.trimmed() : texto;
    return !t.isEmpty() && t != QStringLiteral("!");
}

// Rearranges the 47 places of the digit line into the 44 of the bar code.
QString ConverteLinhaDigitavelCodBarra(const QString& linha) {
    // bank and currency, general digit, factor and value, then the free field without the field digits
    QChar codigo[44];
    qsizetype tamanho = 0;
    // Pairs of start, counted from 0, and length: 4 + 1 + 14 + 5 + 10 + 10 = 44, the size of the
    // buffer. Positions 9, 20 and 31, the field check digits, are left out.
    for (const auto& [inicio, n] : {std::pair{0, 4}, {32, 1}, {33, 14}, {4, 5}, {10, 10}, {21, 10}}) {
        // Cuts each slice at the end of a short line, so nothing is read past it. With 40 digits
        // the slice from 33 gives 7 characters instead of 14, and the result has 37.
        const qsizetype ate = std::min<qsizetype>(inicio + n, linha.size());
        for (qsizetype i = inicio; i < ate; ++i)
            codigo[tamanho++] = linha[i];
    }
    return QString(codigo, tamanho);
}

// Builds the search for the types of one bank. A null, an empty text or something that is not a
// whole number, such as "34a", gives nullopt, and there is nothing to search.
std::optional<PesquisaSql> PesquisaTipoCodBar(const QVariant& bancoFornecedor) {
    bool ok = false;
    const qlonglong banco = bancoFornecedor.toString().trimmed().toLongLong(&ok);
    if (bancoFornecedor.isNull() || !ok) return std::nullopt;
    PesquisaSql p;
    p.sql = QStringLiteral("SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\"\n"
                           "  FROM TORQA_FIN.TIPO_CODBAR\n"
                           " WHERE Codigo_Banco = :CODIGO_BANCO\n"
                           "   AND descricao    like :wordsearch ");
    // Only the bank is bound here; :wordsearch is still open and has to be supplied when the
    // search runs.
    p.binds.set(QStringLiteral("CODIGO_BANCO"), banco);
    return p;
}

QString DescricaoTipoCodBar(db::Session& session, const QVariant& idTipoCodBar, const QVariant& banco) {
    // With either key missing the answer is empty, and the database is not asked.
    if (idTipoCodBar.isNull() || banco.isNull()) return {};
    db::Binds binds;
    binds.set(QStringLiteral("1"), idTipoCodBar.toString());
    binds.set(QStringLiteral("2"), banco.toString());
    db::ResultSet rs;
    session.execute(QStringLiteral("SELECT DESCRICAO FROM Torqa_Fin.Tipo_CodBar WHERE Id_Tipo_CodBar = :1 "
                                   "AND (Codigo_Banco = :2)"),
                    binds, &rs);
    // A type that does not exist for this bank gives an empty description, the same as a missing
    // key.
    return rs.rows.empty() ? QString() : rs.rows.front().front().toString();
}

// Returns the bank's default type, or 0 when none is marked. If several are marked, the ORDER BY
// makes the first by ID_TIPO_CODBAR win each time.
double TipoCodBarPadraoBanco(db::Session& session, double banco) {
    db::Binds binds;
    binds.set(QStringLiteral("CODIGO_BANCO"), banco);
    db::ResultSet rs;
    session.execute(QStringLiteral("SELECT ID_TIPO_CODBAR FROM TORQA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = "
                                   ":CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR"),
                    binds, &rs);
    return rs.rows.empty() ? 0.0 : rs.rows.front().front().toDouble();
}

} // namespace erp::payment_modalities
