/*
 * Keeps the bank names and bank tabs of the form in step with the bank codes when the user leaves
 * a code field. For the favoured bank, a table maps the edit's name to a kind of exit, and a
 * switch runs that kind's rules on the row. For the paying bank, the exit refreshes the favoured
 * bank, then the payer's name and layout, and only then shows the matching tab. Both read the
 * codes from the row, so the typed code must already be there when they run. Boxes, focus and
 * refusal go back to the form in a Resposta.
 */
#include "payment_modalities/favoured_account/ContaFavorecido.h"

#include <map>

namespace erp::payment_modalities {

namespace {

const QString kBancoForn = QStringLiteral("CODIGO_BANCO_FORNECEDOR");
const QString kBancoCredito = QStringLiteral("BANCO_CREDITO");

// The kinds differ in what an empty or unregistered code does: clear the name, leave it, show a
// box, or refuse the exit.
enum class Saida { NomeOuLimpa, Brasil, ComMensagem, NomeSempre, NomeSeDefinido, Dda, Recusa };

// Built once, on first use. An edit whose name is not listed here gets an empty answer and the row
// stays untouched, so a new bank edit needs an entry.
const std::map<QString, Saida>& saidas() {
    static const std::map<QString, Saida> m = {
        {QStringLiteral("dbeCodBancoForn"), Saida::Brasil},
        {QStringLiteral("dbeCodBancoFornReal"), Saida::NomeOuLimpa},
        {QStringLiteral("dbeCodBancoFornUnb"), Saida::NomeOuLimpa},
        {QStringLiteral("dbeCodBancoFornCtb"), Saida::NomeOuLimpa},
        {QStringLiteral("dbeCodBancoFornItau"), Saida::NomeOuLimpa},
        {QStringLiteral("dbeCodBancoFornSantander"), Saida::NomeOuLimpa},
        {QStringLiteral("dbeCodBancoFornBradesco"), Saida::ComMensagem},
        {QStringLiteral("DBEdit19"), Saida::NomeSempre},
        {QStringLiteral("DBEdit6"), Saida::NomeSeDefinido},
        {QStringLiteral("DBEdit115"), Saida::Dda},
        {QStringLiteral("DBEdit156"), Saida::Recusa},
        {QStringLiteral("edtBanrisulBancoFornecedor"), Saida::Recusa},
        {QStringLiteral("edtSafraBancoFornecedor"), Saida::Recusa},
        {QStringLiteral("edtSofisaBancoFornecedor"), Saida::Recusa},
    };
    return m;
}

// The shown name. An exit the editor's show runs on a stored row leaves it as read, so a row only looked
// at is not taken for a changed one; an unchanged name is not written again.
void mostraNome(Pagina& p, const QString& nome) {
    if (!p.podeEscrever() || p.linha.texto(kBancoCredito) == nome) return;
    p.linha.escreve(kBancoCredito, nome.isEmpty() ? QVariant() : QVariant(nome));
}

} // namespace

Resposta saiBancoFavorecido(Pagina& p, const QString& edit, const QString& textoEdit,
                            ConsultasFavorecido& c) {
    Resposta r;
    auto it = saidas().find(edit);
    if (it == saidas().end()) return r;
    // Looked up with count and at, so a column the row does not carry reads as Null, without
    // throwing or being added to the row.
    const QVariant banco = p.linha.valores.count(kBancoForn) ? p.linha.valores.at(kBancoForn) : QVariant();
    const bool vazio = p.linha.vazio(kBancoForn);
    switch (it->second) {
    // An unregistered code gives an empty name, so the old name is cleared just as for an empty
    // code. ComMensagem also shows a box and returns the focus, but `recusada` stays false, so the
    // exit is not treated as an abort.
    case Saida::NomeOuLimpa:
    case Saida::ComMensagem:
        if (vazio) {
            mostraNome(p, {});
        } else {
            const QString nome = c.nomeBanco(banco);
            mostraNome(p, nome);
            if (nome.isEmpty() && it->second == Saida::ComMensagem) {
                r.mostra(Mensagem::Tipo::Erro, QStringLiteral("Banco não encontrado. Verifique!"));
                r.foco = edit;
            }
        }
        break;
    // An empty code leaves the shown name as it was. Bank 1 also blanks CODIGO_COMPENSACAO, and
    // the vazio test spares the write when there is nothing to blank.
    case Saida::Brasil:
        if (!vazio) {
            mostraNome(p, c.nomeBanco(banco));
            if (p.linha.numero(kBancoForn) == 1 && !p.linha.vazio(QStringLiteral("CODIGO_COMPENSACAO")))
                p.linha.escreve(QStringLiteral("CODIGO_COMPENSACAO"), QString(""));
        }
        break;
    // No test for empty: a Null code has no name, so the lookup's empty answer clears the shown
    // one.
    case Saida::NomeSempre:
        mostraNome(p, c.nomeBanco(banco));
        break;
    // Both empty and 0 count as no bank here, and the shown name is kept.
    case Saida::NomeSeDefinido:
        if (!vazio && p.linha.numero(kBancoForn) != 0) mostraNome(p, c.nomeBanco(banco));
        break;
    // Besides the name, the code decides Panel14: 341 shows it, 237 or an empty code hides it.
    case Saida::Dda:
        mostraNome(p, c.nomeBanco(banco));
        p.tela.mostra(QStringLiteral("Panel14"), !vazio && p.linha.numero(kBancoForn) != 237);
        break;
    // The test is on the edit's text, but the lookup uses the row's code. Blank text lets the user
    // leave with the name unchanged; an unregistered bank clears the name and holds the focus.
    case Saida::Recusa:
        if (textoEdit.trimmed().isEmpty()) break;
        if (const QString nome = c.nomeBanco(banco); nome.isEmpty()) {
            r.mostra(Mensagem::Tipo::Erro,
                     QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"));
            mostraNome(p, {});
            r.recusada = true;
            r.foco = edit;
        } else {
            mostraNome(p, nome);
        }
        break;
    }
    return r;
}

// `leiaute` is both input and output: it is replaced only when a paying bank is filled in. With an
// empty or 0 code the caller's value goes on to MostraTabBanco unchanged.
Resposta saiBancoPagador(Pagina& p, ConsultasFavorecido& c, bool bancoSomenteLeitura, QString& leiaute) {
    Resposta r;
    const QString kPagador = QStringLiteral("CODIGO_BANCO_MODALIDADE");
    const QVariant pagador = p.linha.valores.count(kPagador) ? p.linha.valores.at(kPagador) : QVariant();
    const double codigo = p.linha.numero(kPagador);
    if (!p.linha.vazio(kPagador) && codigo != 0) {
        if (p.emEdicao()) {
            auto valor = [&](const char* coluna) {
                auto it = p.linha.valores.find(QString::fromLatin1(coluna));
                return it == p.linha.valores.end() ? QVariant() : it->second;
            };
            // An existing row takes the bank the statement gives, the stored one first, even over a bank
            // changed on screen and not saved yet.
            if (auto banco = c.bancoFavorecidoPadrao(valor("SEQUENCIAL_TITULO_PAGAR"),
                                                     valor("ID_TITULO_PAGAR_MODALIDADE"))) {
                // With 237 stored and 341 on screen, editing brings back 237. When not editing an
                // existing row, only an empty bank is filled, so a typed one survives. A read-only
                // bank is not written, but its name is still refreshed below.
                if (!bancoSomenteLeitura && (p.editando() || p.linha.vazio(kBancoForn)))
                    p.linha.escreve(kBancoForn, *banco);
                // The code is read from the row again, because the line above may just have
                // changed it.
                mostraNome(p, p.linha.vazio(kBancoForn) ? QString()
                                                        : c.nomeBanco(valor("CODIGO_BANCO_FORNECEDOR")));
            }
        }
        // Written before the layout is checked, so a bank not enabled for remittance leaves a Null
        // name in the row even though the exit is then refused.
        p.linha.escreve(QStringLiteral("BANCO_MODALIDADE"), c.nomeBancoPagador(pagador));
        leiaute = c.leiautePagador(pagador);
        // The layout decides, not the name: a bank with a name but a blank layout is refused too.
        // The early return is needed, since MostraTabBanco below would otherwise run after the
        // tabs were hidden.
        if (leiaute.trimmed().isEmpty()) {
            r.mostra(Mensagem::Tipo::Erro, QStringLiteral("Banco não Localizado! Por favor, verifique!"));
            // Every bank tab: the paying bank has none to show.
            for (const auto& tab : tabsBancos())
                p.tela.mostra(tab.first, false);
            r.recusada = true;
            r.foco = QStringLiteral("DBEdit2");
            return r;
        }
    }
    MostraTabBanco(p.tela, int(codigo), leiaute);
    return r;
}

// No branch code, or one the list does not have, gives an empty name; the first case runs no
// query.
QString nomeFilialCitibank(const Pagina& p, ConsultasFavorecido& c) {
    const QString filial = p.linha.texto(QStringLiteral("CODIGO_FILIAL"));
    if (filial.isEmpty()) return {};
    return c.filialCitibank(sqlFilialCitiBank(), filial).value_or(QString());
}

// Takes over the bank picked in a search list. The caller names the column, so one function can
// serve several bank fields. A Null or non-numeric result returns false and leaves the row as it
// was; the text "341" is written as the number 341.
bool bancoPesquisado(Pagina& p, const QVariant& resultado, const QString& coluna) {
    if (resultado.isNull()) return false;
    bool ok = false;
    const double banco = resultado.toString().trimmed().toDouble(&ok);
    if (!ok) return false;
    p.linha.escreve(coluna, banco);
    return true;
}

} // namespace erp::payment_modalities
