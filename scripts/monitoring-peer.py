#!/usr/bin/env python3
"""A stand-in of the socio-environmental monitoring service for the demo, on this workstation only.

    python3 scripts/monitoring-peer.py [--port 8091]

It speaks the service's wire format under /api/: POST autenticacao (e-mail, password, domain; answers
"X-Token"), POST solicitacao (a new request), GET solicitacao/<id> (the request's state), GET
monitoramento/<id> (its monitoring), POST pecuarista, POST propriedade, GET vinculos/<property>. Every call but
the login needs a token it gave. A request is answered on its first consultation: properties whose service id
ends in 5 are blocked, the others released. The login password is TORQA_SMGEO_PASSWORD (default "demo"), the
same setting the demo database is created with; neither it nor the tokens are printed.
Only python3's standard library; stops with Ctrl+C.
"""
import argparse
import datetime
import json
import os
import secrets
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SENHA = os.environ.get("TORQA_SMGEO_PASSWORD", "demo")
tokens = set()
pedidos = {}
trava = threading.Lock()
proximo = [1000]


def agora():
    return datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")


class Servico(BaseHTTPRequestHandler):
    server_version = "monitoramento-demo/1"

    def log_message(self, formato, *args):
        # Method and path only: no header (the token) and no body (the password) is printed.
        print("%s %s" % (self.command, self.path.split("?")[0]), flush=True)

    def responde(self, status, corpo):
        dados = json.dumps(corpo, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def corpo(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        texto = self.rfile.read(tamanho).decode("utf-8") if tamanho else ""
        try:
            return json.loads(texto) if texto else {}
        except ValueError:
            return None

    def autorizado(self):
        if self.headers.get("X-Token") in tokens:
            return True
        self.responde(401, {"error": True, "message": "Token inválido ou ausente"})
        return False

    def do_POST(self):
        caminho = self.path.rstrip("/")
        corpo = self.corpo()
        if corpo is None:
            return self.responde(400, {"error": True, "message": "JSON inválido"})
        if caminho == "/api/autenticacao":
            if corpo.get("senha") != SENHA or not corpo.get("email"):
                return self.responde(200, {"message": "Usuário ou senha inválidos"})
            token = secrets.token_hex(16)
            tokens.add(token)
            return self.responde(200, {"X-Token": token, "message": "Autenticado"})
        if not self.autorizado():
            return None
        if caminho == "/api/solicitacao":
            for campo in ("pecuarista", "propriedade", "unidade_origem", "prioridade"):
                if not corpo.get(campo):
                    return self.responde(200, {"error": True, "message": "Campo obrigatório: " + campo})
            with trava:
                proximo[0] += 1
                numero = proximo[0]
                pedidos[numero] = dict(corpo, data=agora(), consultas=0)
            return self.responde(200, {"error": False, "insert_id": numero, "status_solicitacao": "0",
                                       "data_solicitacao": pedidos[numero]["data"], "data_conclusao": "",
                                       "status": "Recebida"})
        if caminho == "/api/pecuarista":
            return self.responde(200, [{"id": "40001", "status": "ativo"}])
        if caminho == "/api/propriedade":
            return self.responde(200, [{"id": "50001", "status": "ativo"}])
        return self.responde(404, {"error": True, "message": "Recurso desconhecido"})

    def do_GET(self):
        if not self.autorizado():
            return None
        partes = self.path.rstrip("/").split("/")
        if len(partes) != 4 or partes[1] != "api":
            return self.responde(404, {"error": True, "message": "Recurso desconhecido"})
        recurso, chave = partes[2], partes[3]
        if recurso == "vinculos":
            return self.responde(200, [{"propriedade": chave, "pecuarista": "40001"}])
        pedido = pedidos.get(int(chave)) if chave.isdigit() else None
        if recurso == "solicitacao":
            if not pedido:
                return self.responde(200, [])
            pedido["consultas"] += 1
            return self.responde(200, [{"status": "ok", "status_solicitacao": "2",
                                        "parecer": "Análise concluída", "data_conclusao": agora()}])
        if recurso == "monitoramento":
            if not pedido or pedido["consultas"] == 0:
                return self.responde(200, [])
            bloqueada = str(pedido["propriedade"]).endswith("5")
            return self.responde(200, [{
                "id": 90000 + int(chave), "situacao": "3" if bloqueada else "1", "biomas": "Cerrado",
                "latitude": "-15° 35' 46\"", "longitude": "-56° 05' 48\"", "latitudeDecimal": "-15.596",
                "longitudeDecimal": "-56.096", "coordenadas_alteradas": "N", "tipo_monitoramento": "Completo",
                "data_monitoramento": agora(), "analista": "Equipe de geomonitoramento",
                "anotacoes": "Sobreposição com área embargada" if bloqueada else "",
                "status": "Concluído", "id_smba": "SMBA-%s" % chave, "nao_teve_comercializacao": "N",
                "parecer": "Propriedade bloqueada para compra" if bloqueada else "Propriedade liberada para compra",
                "PDF": "https:\\/\\/monitoramento.exemplo\\/resultado\\/%s.pdf" % chave}])
        return self.responde(404, {"error": True, "message": "Recurso desconhecido"})

    def do_PUT(self):
        if self.autorizado():
            self.responde(200, {"error": False})


def main():
    argumentos = argparse.ArgumentParser(description="Serviço de monitoramento de demonstração")
    argumentos.add_argument("--port", type=int, default=8091)
    porta = argumentos.parse_args().port
    servidor = ThreadingHTTPServer(("127.0.0.1", porta), Servico)
    print("monitoramento de demonstração em http://127.0.0.1:%d/api/" % porta, flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
