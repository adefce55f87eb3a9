/*
 * Applies the choice of a payment modality to the row and screen held in Pagina. escolheModalidade
 * picks the handler of the paying bank; most handlers write their defaults, then the item's
 * caption and code through escreveItem, then the columns that go with the item, and last have the
 * screen adjusted to the result. That order matters, because later steps test the code just
 * written. Two further entry points handle the clearing-house choice and the exit of single
 * controls. Messages, refusals and focus travel back in a Resposta.
 */
#include "payment_modalities/code_choice/EscolhaModalidade.h"

namespace erp::payment_modalities {

namespace {

// The texts hold accented characters, so they are read as UTF-8.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

const QString kModalidade = QStringLiteral("MODALIDADE_PAGAMENTO");
const QString kDescricao = QStringLiteral("DESCRICAO_MODALIDADE");
const QString kCompensacao = QStringLiteral("CODIGO_COMPENSACAO");
const QString kFinalidade = QStringLiteral("FINALIDADE_DOC");
const QString kBancoForn = QStringLiteral("CODIGO_BANCO_FORNECEDOR");
const QString kBancoCredito = QStringLiteral("BANCO_CREDITO");
const QString kTipoPessoa = QStringLiteral("TIPO_PESSOA_FAVORECIDO");
const QString kTipoContribuinte = QStringLiteral("TIPO_CONTRIBUINTE");
const QString kTipoConta = QStringLiteral("TIPO_CONTA");

// Writes null, where esvazia writes an empty text; the handlers choose one or the other column by
// column.
void limpa(Pagina& p, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        p.escreve(s(c), QVariant());
}
// Emptied, as the form writes an empty text.
void esvazia(Pagina& p, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        p.escreve(s(c), QString(""));
}
// The code and the key read for it are cleared together, so neither stays behind without the
// other.
void limpaInss(Pagina& p) {
    limpa(p, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}
// Tests the code in force, so it has to run after escreveItem has written the new one; earlier it
// would judge by the previous choice.
void limpaInssSalvo16(Pagina& p) {
    if (p.codigo() != QLatin1String("16")) limpaInss(p);
}
void limpaConta(Pagina& p) {
    limpa(p, {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
              "DIGITO_CONTA_FORNECEDOR"});
}
void limpaContribuinte(Pagina& p) {
    limpa(p, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
}
// Gives null for a column the title does not carry, which callers then read as empty.
QVariant titulo(const Pagina& p, const char* coluna) {
    auto it = p.ctx.titulo.find(s(coluna));
    return it == p.ctx.titulo.end() ? QVariant() : it->second;
}

// The item's caption through the binding, then its code; false for an item the list does not have.
bool escreveItem(Pagina& p, int item) {
    // The item is an index into the list for this bank and layout, so the same number means
    // different modalities from bank to bank. A negative index, as with no selection, is refused
    // along with one past the end.
    const auto& lista = listaModalidades(p.ctx.banco, p.ctx.leiaute);
    if (item < 0 || size_t(item) >= lista.size()) return false;
    p.escreve(kDescricao, lista[size_t(item)].legenda);
    // An item without a code of its own still writes its caption and counts as chosen; the row
    // then keeps the code it had.
    if (!lista[size_t(item)].codigo.isEmpty()) p.escreve(kModalidade, lista[size_t(item)].codigo);
    return true;
}

// The PIX items of Itaú and Bradesco CNAB 240: the PIX page active, no bank account; a transfer takes the
// supplier's key where none is typed, a QR code keeps no key.
void itemPix(Pagina& p, ConsultasFavorecido& c, const QString& pageControl, const QString& pagina) {
    p.tela.ativa[pageControl] = pagina;
    p.tela.mostra(pagina, true);
    limpa(p, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
    limpaConta(p);
    // Code 45 is the transfer. Key and key type are each fetched only where blank, so a typed one
    // survives, and the QR code is cleared; any other code does the reverse and drops key and
    // type. The caller must have written the new code before this.
    if (p.codigo() == QLatin1String("45")) {
        const QVariant fornecedor = titulo(p, "CODIGO_FORNECEDOR");
        if (p.linha.vazio(QStringLiteral("CHAVE_PIX")))
            p.escreve(QStringLiteral("CHAVE_PIX"), c.chavePixFornecedor(fornecedor));
        if (p.linha.vazio(QStringLiteral("TIPO_CHAVE")))
            p.escreve(QStringLiteral("TIPO_CHAVE"), c.tipoChaveFornecedor(fornecedor));
        limpa(p, {"PIX_QRCODE"});
    } else {
        limpa(p, {"TIPO_CHAVE", "CHAVE_PIX"});
    }
}

// The social-security columns, the default bank and the purpose are written before the item is
// looked up, so they change even when the list has no such item; the handler then stops with an
// empty answer.
Resposta santander(Pagina& p, int item, ConsultasFavorecido& c) {
    Resposta r;
    limpaInss(p);
    // Item 0 is left out because its own case below settles the bank as 33. For the others the
    // payee's default bank is taken: no result leaves the row alone, while a result that is null
    // or empty is written as 0.
    if (p.emEdicao() && p.ctx.banco == 33 && item != 0) {
        if (auto banco =
                c.bancoFavorecidoPadrao(p.linha.valores[QStringLiteral("SEQUENCIAL_TITULO_PAGAR")],
                                        p.linha.valores[QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")])) {
            const QVariant b = banco->isNull() || banco->toString().isEmpty() ? QVariant(0) : *banco;
            p.escreve(kBancoForn, b);
            p.escreve(kBancoCredito, c.nomeBanco(b));
        }
    }
    if (p.inserindo()) p.escreve(kFinalidade, QStringLiteral("20"));
    if (!escreveItem(p, item)) return r;
    switch (item) {
    case 0:
        p.escreve(kCompensacao, QStringLiteral("000"));
        // The row's bank is compared before it is overwritten, so the notice appears only when the
        // supplier's bank was not already 33. The choice goes on after the notice, with 33 in
        // place.
        if (p.linha.numero(kBancoForn) != 33) {
            r.mostra(Mensagem::Tipo::Informacao,
                     s("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                       "efetuar o pagamento!!"),
                     s(".:: Somente Transferência Bancária ::."));
            p.escreve(kBancoForn, 33);
        }
        break;
    case 1:
        p.escreve(kCompensacao, QStringLiteral("700"));
        break;
    case 3:
        limpaConta(p);
        break;
    default:
        break;
    }
    limpaInssSalvo16(p);
    // A warning, not a refusal: the chosen item stays applied. It needs both a code outside this
    // group and a title with an electronic-payment note.
    const bool eletronico = emGrupo(p.codigo(), QStringLiteral("01, 03, 05, 10, 20"));
    if (!eletronico && !titulo(p, "OBSERVACAO_PAGFOR").toString().isEmpty())
        r.mostra(Mensagem::Tipo::Aviso,
                 s("Atenção! O Título possui observação Pagamento Eletrônico e a "
                   "Modalidade selecionada não permite o envio.\nPor Favor verificar."));
    AjustaTelaModalidade(p);
    return r;
}

// The defaults for a new row come first and the item may undo them: item 1 on a new row gets
// contributor 2 and then has it cleared. Items outside the list stop after the defaults.
void real(Pagina& p, int item) {
    limpaInss(p);
    if (p.inserindo()) {
        p.escreve(kTipoPessoa, QStringLiteral("F"));
        p.escreve(kTipoContribuinte, 2);
        p.escreve(kFinalidade, QStringLiteral("20"));
    }
    if (!escreveItem(p, item)) return;
    // Writes the purpose on a new row only, so choosing again on a saved row keeps the purpose it
    // has. Items 13 to 16 bypass this and write it on any row.
    auto finalidadeNaInsercao = [&](const char* f) {
        if (p.inserindo()) p.escreve(kFinalidade, s(f));
    };
    switch (item) {
    case 0:
        p.escreve(kBancoForn, 356);
        limpaContribuinte(p);
        break;
    case 1:
        esvazia(p, {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        limpaContribuinte(p);
        break;
    case 2:
    case 17:
    case 18:
        limpaContribuinte(p);
        break;
    case 3:
        p.escreve(kBancoForn, 356);
        esvazia(p, {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        limpaContribuinte(p);
        break;
    case 4: {
        // Null, empty and 0 all mean FGTS is not ticked and give "98"; a 1 gives "22".
        const QVariant fgts = p.linha.valores[QStringLiteral("PAGAMENTO_FGTS")];
        finalidadeNaInsercao(fgts.isNull() || fgts.toString().isEmpty() || fgts.toDouble() == 0 ? "98"
                                                                                                : "22");
        break;
    }
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
        finalidadeNaInsercao("22");
        break;
    case 7:
        // The revenue code and the zero accumulated revenue are starting values for a new row; a
        // saved row keeps what was typed.
        if (p.inserindo()) {
            p.escreve(kFinalidade, QStringLiteral("22"));
            p.escreve(QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
            p.escreve(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), 0);
        }
        break;
    case 13:
        p.escreve(kFinalidade, QStringLiteral("22"));
        break;
    case 14:
        p.escreve(kFinalidade, QStringLiteral("22"));
        p.escreve(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"), QStringLiteral("5"));
        break;
    case 15:
        p.escreve(kFinalidade, QStringLiteral("98"));
        break;
    case 16:
        p.escreve(kFinalidade, QStringLiteral("98"));
        limpaContribuinte(p);
        break;
    default:
        break;
    }
    // Runs after the switch and also takes back the "F" set above: item 7 on a new row ends with
    // an empty person type.
    if (item >= 5 && item <= 14) esvazia(p, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
    AjustaTelaModalidade(p);
}

// Follows the same course as real: defaults for a new row, the item, its columns, the screen.
// Items 0 to 5 drop the contributor, while 6 to 8 set it to "1" on any row.
void unibanco(Pagina& p, int item) {
    limpaInss(p);
    if (p.inserindo()) {
        p.escreve(kTipoPessoa, QStringLiteral("F"));
        p.escreve(kCompensacao, QStringLiteral("5"));
    }
    if (!escreveItem(p, item)) return;
    // Values passed through here are suggestions for a new row; the direct writes in the cases
    // below apply to saved rows as well.
    auto naInsercao = [&](const QString& coluna, const char* v) {
        if (p.inserindo()) p.escreve(coluna, s(v));
    };
    switch (item) {
    case 0:
        limpaContribuinte(p);
        naInsercao(kFinalidade, "2");
        break;
    case 1:
        limpaContribuinte(p);
        naInsercao(kFinalidade, "2");
        naInsercao(kCompensacao, "5");
        p.escreve(kBancoForn, 409);
        break;
    case 2:
        limpaContribuinte(p);
        // The purpose becomes an empty text here, not null, and this happens on saved rows too.
        esvazia(p, {"FINALIDADE_DOC"});
        p.escreve(kBancoForn, 409);
        break;
    case 3:
        limpaContribuinte(p);
        p.escreve(kBancoForn, 409);
        naInsercao(kFinalidade, "7");
        break;
    case 4:
        limpaContribuinte(p);
        break;
    case 5:
        limpaContribuinte(p);
        p.escreve(kFinalidade, QStringLiteral("9"));
        break;
    case 6:
        p.escreve(kTipoContribuinte, QStringLiteral("1"));
        p.escreve(kFinalidade, QStringLiteral("6"));
        naInsercao(QStringLiteral("CODIGO_RECEITA_TRIBUTO"), "6106");
        break;
    case 7:
    case 8:
        p.escreve(kTipoContribuinte, QStringLiteral("1"));
        p.escreve(kFinalidade, QStringLiteral("6"));
        break;
    default:
        break;
    }
    AjustaTelaModalidade(p);
}

// Purpose and compensation code are cleared before the item is looked up, so they go even for an
// item outside the list. The branch column survives only with item 2.
void citibank(Pagina& p, int item) {
    limpaInss(p);
    limpa(p, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
    if (p.inserindo()) p.escreve(kTipoPessoa, QStringLiteral("F"));
    if (!escreveItem(p, item)) return;
    if (item != 2) limpa(p, {"CODIGO_FILIAL"});
    AjustaTelaModalidade(p);
}

// Unlike the handlers above, this one does not clear the social-security columns up front:
// limpaInssSalvo16 decides once the new code is in the row, so choosing code 16 keeps what was
// typed.
void itau(Pagina& p, int item, ConsultasFavorecido& c) {
    if (p.inserindo()) {
        p.escreve(kTipoPessoa, QStringLiteral("F"));
        p.escreve(kTipoContribuinte, 2);
        p.escreve(kFinalidade, QStringLiteral("20"));
    }
    if (!escreveItem(p, item)) return;
    if (item == 1 || item == 6) limpaConta(p);
    limpaInssSalvo16(p);
    const bool pix = item == 21 || item == 22;
    // Set on every choice, not just for PIX, so that the credit tab comes back when the user moves
    // from a PIX item to another.
    p.tela.mostra(QStringLiteral("TabCreditoCCItau"), !pix);
    if (pix) {
        itemPix(p, c, QStringLiteral("pgFormaLancItau"), QStringLiteral("tbPIX"));
        p.tela[QStringLiteral("cxDBRG_itau_pix")].item = 2;
        // Written on any row, unlike the default above, which is for new rows only.
        p.escreve(kFinalidade, QStringLiteral("20"));
    }
    AjustaTelaModalidade(p);
}

// Same course as itau, with its own default purpose and item numbers: item 2 drops the bank
// account, 17 and 18 are the PIX items.
void bradescoCnab240(Pagina& p, int item, ConsultasFavorecido& c) {
    if (p.inserindo()) {
        p.escreve(kTipoPessoa, QStringLiteral("F"));
        p.escreve(kTipoContribuinte, 2);
        p.escreve(kFinalidade, QStringLiteral("01"));
    }
    if (!escreveItem(p, item)) return;
    if (item == 2) limpaConta(p);
    limpaInssSalvo16(p);
    if (item == 17 || item == 18)
        itemPix(p, c, QStringLiteral("pgFormaLancBradesco"), QStringLiteral("TabPix"));
    AjustaTelaModalidade(p);
}

void pagfor(Pagina& p, int item) {
    if (!escreveItem(p, item)) return;
    // The page, captions, locks and the issuing-bank exit of item 6 are those the show sets for the code.
    AjustaMostraBradescoHsbc(p);
    // Has to follow the call above, which sets the page for the code; here the DDA page replaces
    // it and becomes the only one shown.
    if (item == 7) {
        p.tela.unicaPagina(QStringLiteral("PageControl2"),
                           {QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"),
                            QStringLiteral("TabSheet_terceiro"), QStringLiteral("TabSheet_ChequeOp"),
                            QStringLiteral("TabDDA")},
                           QStringLiteral("TabDDA"));
        p.tela.legenda(QStringLiteral("TabDDA"), s("Rastreamento de Titulos (DDA)"));
        const double banco = p.linha.numero(kBancoForn);
        // The panel shows for a supplier bank that is filled and is not 237: 341 shows it, while
        // 237 or a blank bank hides it.
        p.tela.mostra(QStringLiteral("Panel14"), !p.linha.vazio(kBancoForn) && banco != 237);
    }
}

void hsbc(Pagina& p, int item) {
    // Item 8 changes nothing at all, not even the caption, and neither does an item outside the
    // list.
    if (item == 8 || !escreveItem(p, item)) return;
    // Puts in the paying bank only where none is chosen, so another bank already in the row stays.
    // The bank field's exit step is run either way, since a write from code does not pass through
    // the field.
    auto banco399 = [&] {
        if (p.linha.vazio(kBancoForn)) p.escreve(kBancoForn, 399);
        p.chama(QStringLiteral("DBEdit6Exit"));
    };
    // Items 5 and up keep the social-security columns.
    if (item <= 4) limpaInss(p);
    switch (item) {
    case 0:
        // Account type 1 is a suggestion for a new row here, whereas items 3, 6 and 7 impose
        // theirs on any row.
        if (p.inserindo()) p.escreve(kTipoConta, 1);
        banco399();
        break;
    case 1:
    case 4:
        banco399();
        break;
    case 3:
        p.escreve(kTipoConta, 2);
        banco399();
        break;
    case 5:
        p.escreve(kFinalidade, 95);
        banco399();
        break;
    case 6:
        // Fills a blank bank like banco399 but without running the field's exit step.
        if (p.linha.vazio(kBancoForn)) p.escreve(kBancoForn, 399);
        p.escreve(kTipoConta, 1);
        p.escreve(kFinalidade, 1);
        break;
    case 7:
        // The reverse of the other items: the paying bank itself is removed, so a row with 399
        // ends with no bank, while one with 341 keeps it.
        if (p.linha.numero(kBancoForn) == 399) limpa(p, {"CODIGO_BANCO_FORNECEDOR"});
        p.escreve(kTipoConta, 1);
        p.escreve(kFinalidade, 1);
        break;
    default:
        break;
    }
    AjustaMostraBradescoHsbc(p);
}

} // namespace

// `item` is the index in the bank's list; `textoCombo` matters only to the banks that store the
// caption as shown. Santander's handler is the one that can return messages; the other branches
// answer empty, and an unlisted bank changes nothing.
Resposta escolheModalidade(Pagina& p, int item, ConsultasFavorecido& consultas, const QString& textoCombo) {
    switch (p.ctx.banco) {
    case 1:
        // The result is not tested, so the two adjusting steps run even when the list has no such
        // item, on the code the row already had.
        escreveItem(p, item);
        SetaModalidadeBB(p);
        AjustaTelaModalidade(p);
        return {};
    case 33:
        return santander(p, item, consultas);
    case 356:
        real(p, item);
        return {};
    case 409:
        unibanco(p, item);
        return {};
    case 745:
        citibank(p, item);
        return {};
    case 341:
        itau(p, item, consultas);
        return {};
    case 237:
        // Any layout other than exactly "CNAB 240" goes to the PAGFOR handler.
        if (p.ctx.leiaute == QLatin1String("CNAB 240"))
            bradescoCnab240(p, item, consultas);
        else
            pagfor(p, item);
        return {};
    case 399:
        hsbc(p, item);
        return {};
    case 41:
    case 422:
    case 637:
    case 756:
        // For these banks just the caption is written here, and only while the row is being
        // edited; the screen is adjusted in either case.
        if (p.emEdicao()) p.escreve(kDescricao, textoCombo);
        AjustaTelaModalidade(p);
        return {};
    default:
        return {};
    }
}

// Item 2 of the Banrisul choice is PIX. With `safra` set, that item is ignored: no PIX control is
// touched and no refusal can follow.
Resposta camaraCompensacaoClicada(Pagina& p, bool safra, bool banrisulHabilitado, int itemBanrisul) {
    Resposta r;
    const bool pix = !safra && itemBanrisul == 2;
    if (!safra && banrisulHabilitado) {
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            p.tela.habilita(s(n), pix);
        p.tela.editavel(QStringLiteral("edt_Banrisul_chave_pix"), pix);
    }
    const bool codigoPix = emGrupo(p.codigo(), QStringLiteral("45"));
    // A PIX key belongs to code 45 alone, so with any other code it is dropped, whichever clearing
    // house was clicked. With code 45 the key stays.
    if (!codigoPix && p.emEdicao()) limpa(p, {"CHAVE_PIX", "TIPO_CHAVE"});
    // Item 2 with code 03, for example, brings the notice and marks the answer as refused; with
    // code 45 it passes without a message.
    if (pix && !codigoPix) {
        r.mostra(Mensagem::Tipo::Informacao,
                 s("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                 s(".:: Opção Não Disponível ::."));
        r.recusada = true;
    }
    return r;
}

// Matches the control by name; a name not listed gives an empty answer. An empty `foco` means no
// focus move is asked for.
Resposta saiControleModalidade(Pagina& p, const QString& controle) {
    Resposta r;
    const QString c = controle;
    if (c == QLatin1String("AdrockRadioGroup2")) {
        // A purpose already filled is respected and the focus is not redirected. When the default
        // is written, the focus goes to group 3 if it is visible, otherwise to group 4.
        if (p.linha.vazio(kFinalidade)) {
            p.escreve(kFinalidade, 1);
            r.foco = p.tela.visivel(QStringLiteral("AdrockRadioGroup3"))
                         ? QStringLiteral("AdrockRadioGroup3")
                         : QStringLiteral("AdrockRadioGroup4");
        }
    } else if (c == QLatin1String("AdrockRadioGroup3")) {
        const QString t = p.linha.texto(kTipoConta).trimmed();
        // Acts on a blank or single-digit value: "1" becomes "01" and the focus moves on. Since
        // "01" no longer matches, leaving the control again changes nothing.
        if (t.isEmpty() || t == QLatin1String("1") || t == QLatin1String("2")) {
            p.escreve(kTipoConta, QStringLiteral("01"));
            r.foco = QStringLiteral("AdrockDBRadioGroup1");
        }
    } else if (c == QLatin1String("AdrockDBDateTimeEdit4")) {
        const QString t = p.linha.texto(QStringLiteral("CAMPO_LIVRE"));
        // The comparison is exact, so a blank or a lower-case "d" also becomes "C". The focus
        // moves on whether or not the value was replaced.
        if (t != QLatin1String("C") && t != QLatin1String("D"))
            p.escreve(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
        r.foco = QStringLiteral("AdrockRadioGroup2");
    } else if (c == QLatin1String("cxDBRadioGroup10")) {
        // Applies only while the document-type group is visible; a type already chosen is kept,
        // but the focus still goes there.
        if (p.tela.visivel(QStringLiteral("cxDBRadioGroup18"))) {
            if (p.linha.vazio(QStringLiteral("TIPO_DOCUMENTO")))
                p.escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01"));
            r.foco = QStringLiteral("cxDBRadioGroup18");
        }
    } else if (c == QLatin1String("DBEdit32") || c == QLatin1String("DBEdit4") ||
               c == QLatin1String("edtSofisaFavorecido") || c == QLatin1String("edtBanrisulFavorecido") ||
               c == QLatin1String("edtSafraFavorecido")) {
        // These are the payee-name fields of several tabs. A filled name sets the person type to
        // "F" over whatever was there; a blank name leaves it alone.
        if (!p.linha.vazio(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")))
            p.escreve(kTipoPessoa, QStringLiteral("F"));
    } else if (c == QLatin1String("DBEdit5") || c == QLatin1String("AdrockDBRadioGroup6")) {
        // Fills a blank purpose and, unlike the first branch, leaves the focus where it was going.
        if (p.linha.vazio(kFinalidade)) p.escreve(kFinalidade, 20);
    }
    return r;
}

} // namespace erp::payment_modalities
