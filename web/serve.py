#!/usr/bin/env python3
"""Serves the browser build on this machine only (127.0.0.1) and prints its address.

   web/serve.py [--port N] [FOLDER]     FOLDER defaults to build-web/app; --port 0 picks a free port

The page is static: the folder's files as they are, "/" being the game's page. Nothing is
cached, so a rebuilt game is what the next reload gets.
"""
import argparse
import functools
import http.server
import os
import sys

PAGE = "/dunedig.html"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def do_GET(self):
        if self.path == "/" or self.path.startswith("/?"):
            self.path = PAGE + self.path[1:]
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # the browser tests fetch a lot; errors still show
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web", "app"))
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    if not os.path.isfile(folder + PAGE):
        sys.exit(f"web/serve.py: {folder} has no {PAGE[1:]}: build it with ./web.sh")
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler) as server:
        print(f"dunedig: serving {folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
