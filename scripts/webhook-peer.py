#!/usr/bin/env python3
"""A stand-in of the order webhook's receiver for the demo, on this workstation only.

    python3 scripts/webhook-peer.py [--port 8089]

Takes the POSTs the module sends under /webhooks/ with Basic authentication (user "torqa", password
TORQA_WEBHOOK_PASSWORD, default "demo": the credentials of the demo database's API row) and answers
{"status": "OK", "message": "Recebido"}; a wrong login gets 401. Prints the method, path and the order's
operation only (no header, no credentials). Only python3's standard library; stops with Ctrl+C.
"""
import argparse
import base64
import hmac
import json
import os
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ESPERADO = "Basic " + base64.b64encode(
    ("torqa:" + os.environ.get("TORQA_WEBHOOK_PASSWORD", "demo")).encode()).decode()
LIMITE = 1 << 20  # a webhook message is a few kilobytes


class Receptor(BaseHTTPRequestHandler):
    server_version = "webhook-demo/1"

    def log_message(self, formato, *args):
        pass

    def responde(self, status, corpo):
        dados = json.dumps(corpo, ensure_ascii=False).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        if tamanho < 0 or tamanho > LIMITE:
            return self.responde(413, {"status": "Erro", "message": "Mensagem grande demais"})
        corpo = self.rfile.read(tamanho)
        if not hmac.compare_digest(self.headers.get("Authorization", ""), ESPERADO):
            return self.responde(401, {"status": "Erro", "message": "401 : Usuário ou senha inválidos"})
        if not self.path.startswith("/webhooks/"):
            return self.responde(404, {"status": "Erro", "message": "Recurso desconhecido"})
        try:
            operacao = json.loads(corpo or b"{}").get("operacao", "?")
        except ValueError:
            return self.responde(400, {"status": "Erro", "message": "JSON inválido"})
        print("POST %s %s" % (self.path.split("?")[0], operacao), flush=True)
        self.responde(200, {"status": "OK", "message": "Recebido"})


def main():
    argumentos = argparse.ArgumentParser(description="Receptor de webhooks de demonstração")
    argumentos.add_argument("--port", type=int, default=8089)
    porta = argumentos.parse_args().port
    servidor = ThreadingHTTPServer(("127.0.0.1", porta), Receptor)
    print("receptor de webhooks de demonstração em http://127.0.0.1:%d/webhooks/" % porta, flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
