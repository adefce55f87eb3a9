/*
 * Works out which lots the settlement report covers, lists them under clause key 1 and runs the
 * dialog modally. The starting lots depend on the receipt option and the selection; a query then
 * adds the lots it returns for each of them. The key is cleared and filled before
 * AfterConstruction, and the call returns only when the dialog closes.
 */
#include "lots_settlement/settlement_report/ImprimirAcerto.h"

#include <algorithm>
#include <memory>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/settlement_report/AcertoRelatorioSql.h"
#include "lots_settlement/settlement_report/U_OrdemCompraDetalheRelAdiantamento.h"
#include "platform/db/Field.h"

namespace erp::lots_settlement {

std::vector<double> LotesDoAcerto(const EntradaImprimirAcerto& e) {
    std::vector<double> considerados;
    if (!e.reciboUnico) {
        if (e.loteAtual != 0) considerados.push_back(e.loteAtual);
    } else if (e.selecionados.size() < 2) {
        // One selected lot counts as no selection: picking a single lot still takes the whole
        // order, picking two takes just those two.
        considerados = e.lotesOrdem;
    } else {
        considerados = e.selecionados;
    }
    db::Query q;
    forms::setUpQuery(q, "Q_AcertoLote", sql_acerto_relatorio::AcertoLote);
    std::vector<double> lista;
    auto entra = [&](double id) {
        if (std::find(lista.begin(), lista.end(), id) == lista.end()) lista.push_back(id);
    };
    for (double lote : considerados) {
        q.Close();
        q.ParamByName(QStringLiteral("id_lote_abate")).SetAsFloat(lote);
        q.Open();
        // A lot for which the query finds no rows still enters the list by itself.
        if (q.IsEmpty()) entra(lote);
        for (q.First(); !q.Eof(); q.Next())
            entra(q.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat());
    }
    return lista;
}

void ImprimirAcerto(QWidget* dono, const EntradaImprimirAcerto& e) {
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> f(new TF_OrdemCompraDetalheRelAdiantamento(dono));
    f->vORDEM_COMPRA = e.ordem;
    f->vFILTRA_LOTE_ABATE = 1;
    f->vPOSSUI_CONTRATO = e.idContratoMp > 0;
    f->vIMPRIME_RECIBO_UNICO = e.reciboUnico ? 1 : 0;
    f->vALIQUOTA_FUNRURAL = e.aliquotaFunrural;
    f->vAGRUPAR_POR_IDADE = e.agruparPorIdade;
    LimpaClausulaIn(1);
    for (double lote : LotesDoAcerto(e))
        InsereClausulaIn(1, lote);
    f->AfterConstruction();
    f->ShowModal();
}

} // namespace erp::lots_settlement
