#!/usr/bin/env python3
"""The game as doc/hosting.md hosts it for strangers: an sshd of the test's own on
127.0.0.1 (its own port, host key, configuration and authorized key, in a folder of
the build tree; the system's sshd is left alone) forces tools/ssh-entry on the
login, and a player logs in with `ssh -t` in a tmux pane. Skipped, and said so, where
sshd cannot run as the test's user."""

import os
import pwd
import shlex
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

import terminal_case
from pane import PATIENCE, children, process_state
from terminal_case import TerminalCase

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENTRY = os.path.join(SOURCE, "tools", "ssh-entry")
SSHD = "/usr/sbin/sshd"
GONE_WITHIN = 1.0  # seconds the game may outlive a client that was killed

# The recipe's lines, as doc/hosting.md gives them, for the test's own user.
CONFIG = """\
Port {port}
ListenAddress 127.0.0.1
HostKey {folder}/host_key
PidFile {folder}/sshd.pid
AuthorizedKeysFile {folder}/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers {user}
MaxStartups 100:30:200
ChannelTimeout session:*=600
ClientAliveInterval 15
ClientAliveCountMax 4
Match User {user}
    ForceCommand {entry} {game}
    DisableForwarding yes
    PermitUserRC no
    AcceptEnv LANG LC_*
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def descendants(pid):
    found, todo = [], [pid]
    while todo:
        for child in children(todo.pop()):
            found.append(child)
            todo.append(child)
    return found


class SshHostingTest(TerminalCase):
    @classmethod
    def setUpClass(cls):
        if not (os.access(SSHD, os.X_OK) and shutil.which("ssh") and shutil.which("ssh-keygen")):
            raise unittest.SkipTest(f"no {SSHD}, ssh or ssh-keygen (openssh-server, -client)")
        build = os.path.dirname(os.path.dirname(os.path.abspath(cls.binary)))
        cls.folder = tempfile.mkdtemp(prefix="ssh-hosting-", dir=build)
        cls.user = pwd.getpwuid(os.getuid()).pw_name
        cls.port = free_port()
        for key in ("host_key", "player_key"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", key,
                            "-f", os.path.join(cls.folder, key)], check=True)
        shutil.copy(os.path.join(cls.folder, "player_key.pub"),
                    os.path.join(cls.folder, "authorized_keys"))
        with open(os.path.join(cls.folder, "host_key.pub")) as public:
            host = public.read().split()
        with open(os.path.join(cls.folder, "known_hosts"), "w") as known:
            known.write(f"[127.0.0.1]:{cls.port} {host[0]} {host[1]}\n")
        with open(os.path.join(cls.folder, "sshd_config"), "w") as config:
            config.write(CONFIG.format(port=cls.port, folder=cls.folder, user=cls.user,
                                       entry=shlex.quote(ENTRY), game=shlex.quote(cls.binary)))
        if os.geteuid() == 0 and not os.path.isdir("/run/sshd"):
            # sshd running as root confines its unprivileged child to this empty
            # folder, which Debian makes at boot and a fresh container may lack
            os.makedirs("/run/sshd", mode=0o755)
        cls.log = open(os.path.join(cls.folder, "sshd.log"), "w+")
        cls.sshd = subprocess.Popen([SSHD, "-D", "-e", "-f", os.path.join(cls.folder, "sshd_config")],
                                    stdin=subprocess.DEVNULL, stdout=cls.log, stderr=cls.log)
        deadline = time.monotonic() + PATIENCE
        while True:
            if cls.sshd.poll() is not None:
                cls.log.seek(0)
                reason = cls.log.read().strip().splitlines()[-1:] or ["no word"]
                cls.tearDownClass()
                raise unittest.SkipTest(f"sshd cannot run as {cls.user}: {reason[0]}")
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", cls.port)) == 0:
                    break
            if time.monotonic() > deadline:
                cls.tearDownClass()
                raise AssertionError(f"sshd did not listen on port {cls.port}")
            time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        if cls.sshd.poll() is None:
            cls.sshd.terminate()
            cls.sshd.wait()
        cls.log.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def login(self, term="tmux-256color"):
        """A pane where a player types `ssh -t`, with LANG sent for the frames; the
        pane's shell shows ssh's exit status after it."""
        pane = self.terminal()
        ssh = ["ssh", "-F", "/dev/null", "-t", "-p", str(self.port),
               "-i", os.path.join(self.folder, "player_key"), "-o", "IdentitiesOnly=yes",
               "-o", "BatchMode=yes", "-o", "LogLevel=ERROR", "-o", "SendEnv=LANG",
               "-o", f"UserKnownHostsFile={os.path.join(self.folder, 'known_hosts')}",
               "-o", "StrictHostKeyChecking=yes", f"{self.user}@127.0.0.1"]
        # TERM goes in the request for the pty, whatever sshd accepts of the rest
        script = (f"TERM=\"$(printf {shlex.quote(term)})\" LANG=C.UTF-8 "
                  f"{shlex.join(ssh)}; {pane._after('$?')}")
        pane.run(["sh", "-c", script])
        return pane

    def game_of_this_sshd(self):
        def find():
            for pid in descendants(self.sshd.pid):
                try:
                    if os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(self.binary):
                        return pid
                except OSError:
                    pass
            return None
        deadline = time.monotonic() + PATIENCE
        while (pid := find()) is None:
            self.assertLess(time.monotonic(), deadline, "no game under the test's sshd")
            time.sleep(0.05)
        return pid

    def test_a_player_logs_in_plays_and_leaves_with_esc(self):
        pane = self.login()
        self.wait_picture(pane)
        self.assert_piece_moves(pane, "over ssh")
        pane.send("Escape")
        pane.wait_text("EXIT=2")
        self.assertEqual(pane.exit_status(), 2, "ssh's exit status is not the game's")

    def test_a_client_killed_mid_game_ends_the_game(self):
        pane = self.login()
        self.wait_picture(pane)
        game = self.game_of_this_sshd()
        client = next(pid for pid in children(int(pane.info("#{pane_pid}")))
                      if os.path.basename(os.path.realpath(f"/proc/{pid}/exe")) == "ssh")
        os.kill(client, signal.SIGKILL)
        killed = time.monotonic()
        while process_state(game) not in (None, "Z"):
            self.assertLess(time.monotonic() - killed, GONE_WITHIN,
                            f"the game outlived its client by {GONE_WITHIN} s")
            time.sleep(0.01)

    def test_a_term_with_an_escape_is_refused_and_shown_visibly(self):
        pane = self.login(term=r"x\033]2;owned\007y")
        pane.wait_text("EXIT=2")
        self.assertEqual(pane.exit_status(), 2)
        self.assertTrue(pane.screen().find("trivel: no terminfo entry describes TERM=x^[]2;owned^Gy"),
                        "the refusal does not show the TERM visibly")
        self.assertNotEqual(pane.info("#{pane_title}").strip(), "owned",
                            "the TERM's escape reached the terminal")


if __name__ == "__main__":
    terminal_case.main()
