#!/usr/bin/python3
"""Drives the real staff console in headless Chromium: an operator's walk, then the attacks.

Run by test_console_browser with one argument, a JSON file naming the consoles, the accounts,
the members and the photo. Prints one line per step; exits 1 with "FAIL <step>: <reason>" at the
first step that does not hold.
"""

import http.client
import json
import ssl
import sys
import time
import traceback
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, NoSuchElementException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

CONFIG = json.load(open(sys.argv[1], encoding="utf-8"))
BASE = CONFIG["url"]
COOKIE = "zumlet_console"


class Failure(Exception):
    pass


def check(condition, step, reason):
    if not condition:
        raise Failure(f"{step}: {reason}")


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu"):
        options.add_argument(argument)
    # The console's certificate is the test's own self-signed one.
    options.accept_insecure_certs = True
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(30)
    return driver


def click_and_wait(driver, element):
    """Clicks and waits until the page that answers has replaced this one and has loaded."""
    page = driver.find_element(By.TAG_NAME, "html")
    element.click()
    # While the old document goes, the driver may report its node as neither there nor stale.
    wait = WebDriverWait(driver, 30, ignored_exceptions=[WebDriverException])
    wait.until(expected_conditions.staleness_of(page))
    wait.until(lambda d: d.execute_script("return document.readyState") == "complete")


def submit(driver, element_id):
    """Clicks a form's button and waits for the page that answers it."""
    click_and_wait(driver, driver.find_element(By.ID, element_id))


def path_of(driver):
    return urllib.parse.urlsplit(driver.current_url).path


def sign_in(driver, base, account, password=None):
    driver.get(base + "/entrar")
    driver.find_element(By.ID, "login").send_keys(account["login"])
    driver.find_element(By.ID, "senha").send_keys(password if password is not None else account["password"])
    submit(driver, "entrar")


def error_text(driver):
    try:
        return driver.find_element(By.ID, "erro").text
    except NoSuchElementException:
        return ""


def form_token(driver):
    return driver.find_element(By.CSS_SELECTOR, "input[name=form_token]").get_attribute("value")


def post_from_page(driver, path, fields):
    """POSTs a form from the page's own origin, with its cookie, the way a forged form would."""
    return driver.execute_async_script(
        """
        const [path, body, done] = arguments;
        fetch(path, {method: 'POST', credentials: 'same-origin', redirect: 'manual',
                     headers: {'Content-Type': 'application/x-www-form-urlencoded'},
                     body: new URLSearchParams(body).toString()})
          .then(r => done(r.status)).catch(e => done('error ' + e));
        """,
        path,
        fields,
    )


def raw_post(path, cookie, fields, origin):
    """A POST from outside the browser, with the session's cookie and a chosen Origin."""
    split = urllib.parse.urlsplit(BASE)
    context = ssl.create_default_context(cafile=CONFIG["ca_file"])
    connection = http.client.HTTPSConnection(split.hostname, split.port, context=context, timeout=30)
    connection.request(
        "POST",
        path,
        body=urllib.parse.urlencode(fields),
        headers={"Content-Type": "application/x-www-form-urlencoded", "Cookie": f"{COOKIE}={cookie}", "Origin": origin},
    )
    status = connection.getresponse().status
    connection.close()
    return status


def card_status(driver, digits):
    driver.get(f"{BASE}/membros/{digits}")
    return driver.find_element(By.ID, "situacao").text


def walk(driver):
    operator = CONFIG["operator"]
    member = CONFIG["member"]
    digits = member["digits"]

    driver.get(BASE + "/membros")
    check(path_of(driver) == "/entrar", "walk", "a page without a session did not lead to /entrar")
    sign_in(driver, BASE, operator)
    check(path_of(driver) == "/membros", "sign in", f"ended at {driver.current_url}: {error_text(driver)}")

    cookie = driver.get_cookie(COOKIE)
    check(cookie is not None, "cookie", "no session cookie")
    check(cookie.get("httpOnly") is True, "cookie", "not HttpOnly")
    check(cookie.get("secure") is True, "cookie", "not Secure under HTTPS")
    check(cookie.get("sameSite") == "Strict", "cookie", f"SameSite is {cookie.get('sameSite')}")
    check(len(cookie["value"]) == 64, "cookie", "the token is not 256 bits in hex")
    print("signed in; cookie HttpOnly, Secure, SameSite=Strict")

    driver.find_element(By.ID, "q").send_keys(member["name_part"])
    submit(driver, "buscar")
    links = driver.find_elements(By.CSS_SELECTOR, f"#membros a[href='/membros/{digits}']")
    check(len(links) == 1, "search", f"the member was not found by {member['name_part']!r}")
    click_and_wait(driver, links[0])
    check(path_of(driver) == f"/membros/{digits}", "search", "the link did not open the record")
    page = driver.page_source
    record = driver.find_element(By.ID, "registro").text
    check(member["name"] in record, "record", "the name is not shown")
    check(member["document"] in record, "record", f"the document is not shown as {member['document']}: {record}")
    who = driver.find_element(By.CSS_SELECTOR, "header .who").text
    check(who == f"{operator['login']} (operador)", "record", f"the header names the role as {who!r}")
    check("$argon2" not in page, "record", "the password hash is on the page")
    print("found the member by part of the name")

    driver.find_element(By.ID, "status").send_keys(member["new_status"])
    submit(driver, "alterar-situacao")
    check(driver.find_element(By.ID, "situacao").text == member["new_status"], "status", "not changed")

    Select(driver.find_element(By.ID, "tipo")).select_by_value("bonus")
    driver.find_element(By.ID, "valor").send_keys("12,50")
    driver.find_element(By.ID, "descricao").send_keys(member["entry"])
    submit(driver, "lancar")
    check(member["entry"] in driver.find_element(By.ID, "lancamentos").text, "ledger", "the entry is not listed")
    check(error_text(driver) == "", "ledger", error_text(driver))

    driver.find_element(By.ID, "arquivo").send_keys(CONFIG["photo"])
    submit(driver, "enviar-foto")
    check(error_text(driver) == "", "photo", error_text(driver))
    check(driver.find_elements(By.ID, "foto"), "photo", "no photo shown after the upload")
    loaded = driver.execute_script("const i = document.getElementById('foto'); return i.complete && i.naturalWidth;")
    check(loaded and loaded > 0, "photo", "the photo does not load")
    print("changed the card status, added a ledger entry, uploaded a photo")

    driver.get(BASE + "/textos?arquivo=infotv.txt")
    area = driver.find_element(By.ID, "texto")
    area.clear()
    area.send_keys(CONFIG["text"])
    submit(driver, "previa-botao")
    check(CONFIG["text"].split("\n")[0] in driver.find_element(By.ID, "previa").text, "text", "no preview")
    submit(driver, "publicar")
    check(error_text(driver) == "", "text", error_text(driver))
    check("Texto publicado." in driver.page_source, "text", "not published")
    print("edited and published infotv.txt")

    driver.get(BASE + "/auditoria")
    rows = [r.text for r in driver.find_elements(By.CSS_SELECTOR, "#auditoria tr")[1:]]
    for what, subject in CONFIG["audit"]:
        check(
            any(operator["login"] in r and what in r and subject in r for r in rows),
            "audit",
            f"no row of {operator['login']} for {what} {subject}: {rows}",
        )
    print("every change is in /auditoria")


def other_pages(driver):
    locked = CONFIG["locked_member"]
    driver.get(f"{BASE}/membros/{locked}")
    check("Bloqueado" in driver.find_element(By.ID, "bloqueio").text, "unlock", "the member's lock is not shown")
    submit(driver, "desbloquear")
    check("Não está bloqueado" in driver.find_element(By.ID, "bloqueio").text, "unlock", error_text(driver))
    print("unlocked a member's login")

    driver.get(BASE + "/parceiros")
    for name, value in (("cpfcnpj", "11.222.333/0001-81"), ("nome", "Padaria <b>Boa</b> Massa"), ("percentual", "5"),
                        ("valormax", "50"), ("logradouro", "Rua A, 1"), ("bairro", "Centro"), ("localidade", "Belém"),
                        ("uf", "PA")):
        driver.find_element(By.ID, name).send_keys(value)
    submit(driver, "adicionar-parceiro")
    check(error_text(driver) == "", "partner", error_text(driver))
    row = driver.find_element(By.XPATH, "//table[@id='parceiros']//tr[td='11.222.333/0001-81']")
    check("Padaria <b>Boa</b> Massa" in row.text, "partner", "the partner is not listed as typed")
    field = row.find_element(By.NAME, "percentual")
    field.clear()
    field.send_keys("7,5")
    click_and_wait(driver, row.find_element(By.CSS_SELECTOR, "button"))
    row = driver.find_element(By.XPATH, "//table[@id='parceiros']//tr[td='11.222.333/0001-81']")
    check("7,5000" in row.text, "partner", f"the percentage was not changed: {row.text} {error_text(driver)}")
    print("added a partner and changed its percentage")

    driver.get(BASE + "/acessos")
    check(driver.find_elements(By.CSS_SELECTOR, "svg#grafico rect"), "activity", "no chart")
    check(len(driver.find_elements(By.CSS_SELECTOR, "#dias tr")) == 91, "activity", "not 90 days in the table")
    print("the activity chart and table of 90 days")

    hostile = CONFIG["hostile_padded"]
    driver.get(f"{BASE}/membros/{hostile}/dados")
    check(CONFIG["hostile_name"] in driver.page_source.replace("&lt;", "<").replace("&gt;", ">"), "export",
          "the export does not show the name")
    exported = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        f"fetch('/membros/{hostile}/dados.json').then(r => r.json()).then(done).catch(e => done(String(e)));")
    check(isinstance(exported, dict) and CONFIG["hostile_name"] in json.dumps(exported, ensure_ascii=False), "export",
          f"the JSON export lacks the name: {exported}")
    driver.get(f"{BASE}/membros/{hostile}")
    driver.find_element(By.NAME, "confirmo").click()
    submit(driver, "apagar")
    check(error_text(driver) == "", "erase", error_text(driver))
    check(CONFIG["hostile_name"] not in driver.find_element(By.ID, "registro").text, "erase", "the name is still there")
    print("exported a member's data and erased it")


def attacks(driver, viewer_driver):
    member = CONFIG["member"]
    digits = member["digits"]
    target = f"/membros/{digits}/situacao"

    # Escaping: a name with markup is shown as text and runs nothing.
    driver.get(BASE + "/membros?q=" + urllib.parse.quote(CONFIG["hostile_digits"]))
    hostile = CONFIG["hostile_name"]
    check(hostile in driver.find_element(By.ID, "membros").text, "escaping", "the hostile name is not shown as text")
    check("&lt;script&gt;alert(1)&lt;/script&gt;" in driver.page_source, "escaping", "the name is not escaped")
    try:
        driver.switch_to.alert
        raise Failure("escaping: a script ran")
    except NoAlertPresentException:
        pass
    print("a name with markup is shown escaped")

    # SQL and LIKE wildcards in the search box are only text.
    for text in ("' OR 'a'='a", "%", "_", "x'; DROP TABLE members; --"):
        driver.get(BASE + "/membros?q=" + urllib.parse.quote(text))
        check("0 membro(s) encontrado(s)." in driver.find_element(By.ID, "total").text, "sql", f"{text!r} found members")
    driver.get(BASE + "/membros?q=" + urllib.parse.quote(member["name_part"]))
    check(driver.find_elements(By.CSS_SELECTOR, f"#membros a[href='/membros/{digits}']"), "sql", "the store was harmed")
    print("SQL and wildcards in the search box find nothing")

    # Form tokens: none, a made-up one, another session's; none changes anything.
    driver.get(f"{BASE}/membros/{digits}")
    own = form_token(driver)
    viewer_driver.get(BASE + "/membros")
    others = form_token(viewer_driver)
    check(own != others, "form token", "two sessions share a form token")
    for name, fields in (
        ("no token", {"status": "7"}),
        ("a wrong token", {"status": "7", "form_token": "0" * 64}),
        ("another session's token", {"status": "7", "form_token": others}),
    ):
        status = post_from_page(driver, target, fields)
        check(status == 403, "form token", f"a POST with {name} answered {status}")
    check(card_status(driver, digits) == member["new_status"], "form token", "a refused POST changed the status")
    print("POSTs without or with a wrong or foreign form token: 403, nothing changed")

    # Origin: the right cookie and token from another site's page are refused.
    cookie = driver.get_cookie(COOKIE)["value"]
    status = raw_post(target, cookie, {"status": "7", "form_token": own}, "https://evil.example")
    check(status == 403, "origin", f"a POST from another origin answered {status}")
    check(card_status(driver, digits) == member["new_status"], "origin", "a foreign origin changed the status")
    print("a POST from another origin: 403")

    # A viewer reads, and its POST with its own valid token is refused.
    viewer_driver.get(f"{BASE}/membros/{digits}")
    check(not viewer_driver.find_elements(By.ID, "alterar-situacao"), "viewer", "a viewer is offered a change")
    status = post_from_page(viewer_driver, target, {"status": "7", "form_token": form_token(viewer_driver)})
    check(status == 403, "viewer", f"a viewer's POST answered {status}")
    check(card_status(driver, digits) == member["new_status"], "viewer", "a viewer changed the status")
    print("a viewer's POST: 403, nothing changed")

    # Only an admin manages staff.
    for who in (driver, viewer_driver):
        who.get(BASE + "/equipe")
        check("Seu papel não permite" in who.page_source, "roles", "an operator or viewer reached /equipe")
    print("an operator or a viewer cannot reach /equipe")


def throttle():
    locked = CONFIG["locked"]
    driver = browser()
    try:
        messages = []
        for _ in range(6):
            sign_in(driver, BASE, locked, "senha-errada-000")
            messages.append(error_text(driver))
        check(all(m == "Login ou senha incorretos." for m in messages[:4]), "throttle", f"{messages}")
        check(all("bloqueado" in m for m in messages[4:]), "throttle", f"not locked after five: {messages}")
        sign_in(driver, BASE, locked)
        check(path_of(driver) == "/entrar" and "bloqueado" in error_text(driver), "throttle", "the right password got in")
        sign_in(driver, BASE, {"login": "ninguem"}, "senha-errada-000")
        check(error_text(driver) == messages[0], "throttle", "an unknown login gets another answer")
        print("six wrong passwords lock the login; an unknown login gets the same answer")
    finally:
        driver.quit()


def expiry_and_exit():
    short = CONFIG["short_url"]
    driver = browser()
    try:
        sign_in(driver, short, CONFIG["operator"])
        check(path_of(driver) == "/membros", "expiry", "could not sign in to the short console")
        time.sleep(CONFIG["short_idle_seconds"] + 1.5)
        driver.get(short + "/membros")
        check(path_of(driver) == "/entrar", "expiry", "an idle session was still alive")
        sign_in(driver, short, CONFIG["operator"])
        submit(driver, "sair")
        check(path_of(driver) == "/entrar", "sair", "Sair did not lead to /entrar")
        driver.get(short + "/membros")
        check(path_of(driver) == "/entrar", "sair", "the session outlived Sair")
        print("an idle session expires; Sair ends the session")
    finally:
        driver.quit()


def main():
    operator_driver = browser()
    viewer_driver = browser()
    try:
        walk(operator_driver)
        sign_in(viewer_driver, BASE, CONFIG["viewer"])
        check(path_of(viewer_driver) == "/membros", "viewer", error_text(viewer_driver))
        attacks(operator_driver, viewer_driver)
        other_pages(operator_driver)
    finally:
        operator_driver.quit()
        viewer_driver.quit()
    throttle()
    expiry_and_exit()
    print("OK")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)
    except Exception as error:  # a page without the element looked for, a timeout
        traceback.print_exc()
        print(f"FAIL {type(error).__name__}: {str(error).splitlines()[0] if str(error) else ''}")
        sys.exit(1)
