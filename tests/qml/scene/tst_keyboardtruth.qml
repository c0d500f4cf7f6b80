import QtQuick 2.15
import QtTest 1.15

// The keyboard is the truth: the window follows a profile the keyboard
// switched to by itself, sends nothing into the wrong profile, keeps the
// lighting it promised to keep until the user chooses, lets keys be edited
// without a keyboard, gives macros one slot each, and sends back untouched
// values as they are stored.
SceneTestCase {
    name: "KeyboardTruth"

    readonly property int capsCode: 0x39
    readonly property int wCode: 0x1A
    readonly property int f1Code: 0x3A
    readonly property var queryRequest: "00 a1 00 00 00 00 55 aa 00"

    function keyPage() { return item("_Page_Keydefine") }
    function colorPage() { return item("_Page_Color") }
    function backPage() { return item("_Page_BackLighting") }
    function pf() { return item("pfItem") }
    function notice() { return item("noticeItem") }
    function noticeText() { return item("noticeText", notice()).text }

    function matrixOf(code) {
        var m = item("_KeyCodeString").keycodeTomatrix(code)
        verify(m !== undefined, "no key with code " + code)
        return m
    }

    function keyOf(code) {
        return item("_model", keyPage()).getKey[matrixOf(code)]
    }

    function idle() {
        tryVerify(function () { return keyboardProbe.idle() && !scene.busy }, 5000)
        wait(50)
    }

    // The keyboard as after power-on on its first profile, the program's
    // profiles empty (so nothing the program holds differs from it), the
    // window opened as at a start.
    function start() {
        keyboardProbe.powerOn()
        sceneTest.emptyProfiles()
        ui_View.syncFW()
        scene.initUI()
        pf().currentIndex = Number(ui_View.ui_A1H_GetCurrentProfile())
        openScene()
        ui_View.notices.dismissNotice()
        idle()
    }

    // A click on profile row n of the menu, edits not yet applied dropped.
    function switchTo(n) {
        pf().chooseRow(n)
        var prompt = item("pendingPrompt")
        if (prompt.visible)
            mouseClick(item("pendingChoice1", prompt))
        idle()
        compare(pf().currentIndex, n)
    }

    function sentCommands() {
        return keyboardProbe.commands().map(Number)
    }

    function numbers(list) {
        return list ? list.map(Number) : []
    }

    // ---- the keyboard's own profile ----------------------------------------

    // The keyboard's profile key moved it to P03 while the window showed P01:
    // an Apply sends nothing, stores nothing in p1.bin, and the window
    // follows P03 keeping the unapplied edit on top of P03's own keys; the
    // next Apply sends exactly that to P03.
    function test_keyboardSwitchedItself() {
        start()
        keyPage().setGamingMode(true)
        switchTo(2)
        keyOf(wCode).keyCode = 0x2C          // P03 sends Space on W
        keyPage().apply()
        idle()
        switchTo(0)
        var capsInP1 = sceneTest.profileValue(0, "keydefine3/" + matrixOf(capsCode))

        verify(keyboardProbe.runCommand("profile 2"))
        keyboardProbe.clearTrace()
        keyOf(capsCode).keyCode = 0xE0       // Caps sends L Ctrl
        keyPage().apply()
        idle()

        // Nothing sent, nothing stored in P01.
        compare(keyboardProbe.featureRequests()[0], queryRequest)
        var sent = sentCommands()
        verify(sent.indexOf(0x0C) < 0 && sent.indexOf(0x0D) < 0, "key matrix sent: " + sent)
        compare(sceneTest.profileValue(0, "keydefine3/" + matrixOf(capsCode)), capsInP1)
        compare(sceneTest.simKeyMatrix()[matrixOf(capsCode)], capsCode)

        // The window is on P03, its keys with the edit still to apply.
        tryCompare(pf(), "currentIndex", 2, 3000)
        compare(Number(ui_View.ui_A1H_GetCurrentProfile()), 2)
        verify(notice().visible)
        verify(noticeText().indexOf("The keyboard switched to P03 itself; nothing was sent. "
                                    + "Apply again to send to P03.") === 0, noticeText())
        compare(keyOf(wCode).keyCode, 0x2C)
        compare(keyOf(capsCode).keyCode, 0xE0)
        keyPage().refreshPending()
        verify(keyPage().hasPendingEdits)

        keyPage().apply()
        idle()
        compare(sceneTest.simKeyMatrix()[matrixOf(capsCode)], 0xE0)
        compare(sceneTest.simKeyMatrix()[matrixOf(wCode)], 0x2C)
        compare(numbers(sceneTest.profileValue(2, "keydefine3/" + matrixOf(capsCode))), [0xE0, 0])
        compare(numbers(sceneTest.profileValue(2, "keydefine3/" + matrixOf(wCode))), [0x2C, 0])
        compare(sceneTest.profileValue(0, "keydefine3/" + matrixOf(capsCode)), capsInP1)
    }

    // Each action that writes the profile asks first; found elsewhere, it
    // sends nothing of its own and the window follows.
    function test_everyProfileWriteAsksFirst_data() {
        return [
            { tag: "lighting Apply", send: function () { colorPage().pageApply(false) }, part: 0x08 },
            { tag: "backlighting Apply", send: function () { backPage().pageApply() }, part: 0x08 },
            { tag: "GAMING MODE", send: function () { keyPage().setGamingMode(true) }, part: 0x02 },
            { tag: "ALL SAVE", send: function () { mouseClick(item("btnTotalApply")) }, part: 0x08 },
            { tag: "macro sent", send: function () {
                verify(ui_View.saveMacroIni("Macro. 002", ["B    [Down]", "B      [Up]"])) }, part: 0x10 }
        ]
    }

    function test_everyProfileWriteAsksFirst(data) {
        start()
        var led = numbers(sceneTest.profileValue(0, "color/ledType"))
        verify(keyboardProbe.runCommand("profile 1"))
        keyboardProbe.clearTrace()
        data.send()
        idle()
        compare(keyboardProbe.featureRequests()[0], queryRequest)
        verify(sentCommands().indexOf(data.part) < 0, "sent: " + sentCommands())
        tryCompare(pf(), "currentIndex", 1, 3000)
        compare(numbers(sceneTest.profileValue(0, "color/ledType")), led)
        verify(noticeText().indexOf("The keyboard switched to P02 itself; nothing was sent.") === 0, noticeText())
    }

    // A profile chosen while the keyboard was away: once the keyboard is
    // there again the window shows the profile it is on, so an Apply lands
    // in the profile the window shows.
    function test_switchWhileAwayIsFollowed() {
        start()
        verify(keyboardProbe.runCommand("unplug"))
        pf().chooseRow(1)
        idle()
        compare(Number(ui_View.ui_A1H_GetCurrentProfile()), 1)

        keyboardProbe.clearFaults()
        ui_View.syncFW()            // the presence check
        tryCompare(pf(), "currentIndex", 0, 3000)
        compare(Number(ui_View.ui_A1H_GetCurrentProfile()), 0)
        verify(noticeText().indexOf("The keyboard switched to P01 itself; the window shows P01 now.") === 0,
               noticeText())

        var slider = item("brightness_Slider", colorPage())
        slider.setCurIndex((slider.getCurIndex() + 3) % 8)
        colorPage().pageApply(false)
        idle()
        compare(keyboardProbe.currentProfile(), 0)
        compare(numbers(sceneTest.profileValue(0, "color/ledType")), keyboardProbe.ledType())
    }

    // The keyboard's Fn keys changed the lighting of the profile it is on,
    // which is not the window's: the report goes to that profile's file.
    function test_lightingReportOfAnotherProfile() {
        start()
        var p1 = numbers(sceneTest.profileValue(0, "color/ledType"))
        keyboardProbe.listen(true)
        try {
            verify(keyboardProbe.runCommand("profile 1"))
            verify(keyboardProbe.pressLightingKeys(0x09, 45, 2, 1, 4, 0x41, 0x0A))
            tryCompare(pf(), "currentIndex", 1, 3000)
            tryVerify(function () {
                return JSON.stringify(numbers(sceneTest.profileValue(1, "color/ledType")))
                        === JSON.stringify([0x09, 45, 2, 1, 4, 0x41, 0x0A])
            }, 3000)
            compare(numbers(sceneTest.profileValue(0, "color/ledType")), p1)
            idle()
            compare(colorPage().effectIndex, 0x09)
        } finally {
            keyboardProbe.listen(false)
        }
    }

    // ---- notices that tell the whole truth ---------------------------------------

    // A failure names every part that did not reach the keyboard and what
    // did; a read that failed is titled as a read.
    function test_failureNamesEveryPart_data() {
        return [
            { tag: "ALL SAVE refused", arm: "fail-call hid_send_feature_report -1",
              send: function () { mouseClick(item("btnTotalApply")) },
              title: "The keyboard did not take the change",
              text: "The lighting did not reach the keyboard: the keyboard refused the data. Unplug it, "
                    + "plug it in and try again. Not sent either: the seven colours, the key assignments." },
            { tag: "colour data refused", arm: "fail-call hid_write -1",
              send: function () { colorPage().pageApply(false) },
              title: "The keyboard did not take the change",
              text: "The seven colours did not reach the keyboard: the keyboard refused the data. Unplug "
                    + "it, plug it in and try again. Sent: the lighting." },
            { tag: "read after a switch", arm: "stall-data on",
              send: function () { pf().chooseRow(1) },
              title: "The keyboard could not be read",
              text: "What the keyboard holds could not be read from the keyboard: the keyboard did not "
                    + "answer. Unplug it, plug it in and try again." }
        ]
    }

    function test_failureNamesEveryPart(data) {
        start()
        verify(keyboardProbe.runCommand(data.arm))
        data.send()
        idle()
        keyboardProbe.clearFaults()
        compare(ui_View.notices.noticeKind, "failure")
        compare(item("noticeTitle", notice()).text, data.title)
        compare(noticeText(), data.text)
        switchTo(0)
    }

    // First contact: a profile the program never wrote to takes what the
    // keyboard holds without asking; once it holds the program's own keys,
    // a difference is asked about, naming the keys.
    function test_firstContactTakesTheKeyboards() {
        start()
        keyPage().setGamingMode(true)
        switchTo(1)
        keyOf(wCode).keyCode = 0x2C
        keyPage().apply()
        idle()
        switchTo(0)
        // A data folder that never saw this keyboard.
        sceneTest.emptyProfiles()
        keyPage().initUI()
        ui_View.notices.dismissNotice()

        switchTo(1)
        idle()
        verify(!notice().visible, noticeText())
        compare(numbers(sceneTest.profileValue(1, "keydefine3/" + matrixOf(wCode))), [0x2C, 0])
        compare(keyOf(wCode).keyCode, 0x2C)

        sceneTest.setProfileValue("keydefine3/" + matrixOf(wCode), [wCode, 0])
        ui_View.compareWithKeyboard()
        idle()
        compare(ui_View.notices.noticeKind, "differences")
        verify(noticeText().indexOf("key assignments (W: W here, Space on the keyboard)") > 0, noticeText())
        switchTo(0)
    }

    // ---- lighting the program promised to keep ------------------------------

    // A lighting Apply that did not reach the keyboard stays the profile's
    // through the next read-back (a start, a switch away and back); the
    // differences notice names it, and the user's choice settles it.
    function test_unsentLightingIsKept_data() {
        return [
            { tag: "offline, start again, send", arm: "unplug", reread: "start", choice: 1 },
            { tag: "offline, start again, keyboard's", arm: "unplug", reread: "start", choice: 0 },
            { tag: "refused, switch back, send", arm: "fail-call hid_send_feature_report -1",
              reread: "switch", choice: 1 },
            { tag: "refused, switch back, keyboard's", arm: "fail-call hid_send_feature_report -1",
              reread: "switch", choice: 0 }
        ]
    }

    function test_unsentLightingIsKept(data) {
        start()
        var keyboardLed = keyboardProbe.ledType()
        var keyboardColours = keyboardProbe.colours()
        var slider = item("brightness_Slider", colorPage())
        slider.setCurIndex((slider.getCurIndex() + 3) % 8)
        var editor = item("colorEditor", colorPage())
        editor.currentIndex = (editor.currentIndex + 2) % 7
        editor.setRGB(0, 200, 40, 12)

        verify(keyboardProbe.runCommand(data.arm))
        colorPage().pageApply(false)
        idle()
        verify(notice().visible)
        var wanted = numbers(sceneTest.profileValue(0, "color/ledType"))
        var wantedColours = numbers(sceneTest.profileValue(0, "color/color"))
        verify(JSON.stringify(wanted) !== JSON.stringify(keyboardLed))
        keyboardProbe.clearFaults()
        ui_View.notices.dismissNotice()

        if (data.reread === "start") {
            scene.initUI()
            ui_View.compareWithKeyboard()
        } else {
            switchTo(1)
            switchTo(0)
        }
        idle()
        compare(numbers(sceneTest.profileValue(0, "color/ledType")), wanted)
        compare(numbers(sceneTest.profileValue(0, "color/color")), wantedColours)
        compare(keyboardProbe.ledType(), keyboardLed)
        compare(item("brightness_Slider", colorPage()).getCurIndex(), slider.getCurIndex())
        tryVerify(function () { return ui_View.notices.noticeKind === "differences" }, 3000)
        verify(noticeText().indexOf("the lighting, the seven colours") > 0, noticeText())

        ui_View.notices.choose(data.choice)
        idle()
        if (data.choice === 1) {
            compare(keyboardProbe.ledType(), wanted)
            compare(keyboardProbe.colours(), wantedColours.slice(0, 21).map(function (v) {
                return Math.floor(v / 4) }))
        } else {
            compare(numbers(sceneTest.profileValue(0, "color/ledType")), keyboardLed)
            compare(keyboardProbe.colours(), keyboardColours)
            compare(colorPage().effectIndex, keyboardLed[0])
        }
        compare(sceneTest.profileValue(0, "unsent/ledType"), undefined)
        compare(sceneTest.profileValue(0, "unsent/color"), undefined)
        // Both sides agree now.
        ui_View.compareWithKeyboard()
        idle()
        verify(!notice().visible, noticeText())
    }

    // LOAD and RESET of the profile shown end with the loaded (or default)
    // lighting in the pages and the file, ready to send; the keyboard's
    // lighting is not read over them.
    function test_loadAndResetAreNotReadOver_data() {
        return [ { tag: "LOAD", entry: 0 }, { tag: "RESET", entry: 2 } ]
    }

    function test_loadAndResetAreNotReadOver(data) {
        start()
        var keyboardLed = keyboardProbe.ledType()
        var exported = sceneTest.absolutePath("truth_load.pf")
        var loaded = [0x05, 36, 4, 0, 3, 0x61, 0x12]
        if (data.entry === 0) {
            verify(sceneTest.writeFile(exported, "[color]\nledType=" + loaded.join(", ") + "\n"))
        } else {
            loaded = numbers(ui_View.loadDefaultProfile("color/ledType"))
        }
        verify(JSON.stringify(loaded) !== JSON.stringify(keyboardLed))

        sceneTest.setNextPath(exported)
        mouseClick(item("profile0", pf()), 10, 10, Qt.RightButton)
        tryCompare(item("profileMenu", pf()), "opacity", 1, 2000)
        mouseClick(item("menuEntry" + data.entry, item("profileMenu", pf())))
        idle()
        sceneTest.setNextPath("")

        compare(numbers(sceneTest.profileValue(0, "color/ledType")), loaded)
        compare(colorPage().effectIndex, loaded[0])
        compare(keyboardProbe.ledType(), keyboardLed)
        tryVerify(function () { return ui_View.notices.noticeKind === "differences" }, 3000)
        verify(noticeText().indexOf("the lighting") > 0, noticeText())
        ui_View.notices.choose(1)
        idle()
        compare(keyboardProbe.ledType(), loaded)
    }

    // ---- keys without a keyboard ----------------------------------------------

    function test_gamingModeWithoutKeyboard() {
        start()
        keyPage().setGamingMode(false)
        idle()
        verify(keyboardProbe.runCommand("unplug"))
        keyPage().setGamingMode(true)
        verify(keyPage().gamingMode)
        compare(ui_View.notices.noticeKind, "offline")
        compare(Number(sceneTest.profileValue(0, "keyboard/gamingMode")), 1)
        keyPage().initUI()
        verify(keyPage().gamingMode, "read back from the profile without a keyboard")

        // A key assigned and applied offline is kept and said to come later.
        keyOf(f1Code).keyCode = 0x1D
        keyPage().apply()
        idle()
        compare(ui_View.notices.noticeKind, "offline")
        compare(numbers(ui_View.getKeydefine(matrixOf(f1Code))), [0x1D, 0])

        keyboardProbe.clearFaults()
        ui_View.compareWithKeyboard()
        idle()
        compare(ui_View.notices.noticeKind, "differences")
        verify(noticeText().indexOf("GAMING MODE") > 0, noticeText())
        ui_View.notices.choose(1)
        idle()
        compare(sceneTest.simOptions()[0], 1)
        compare(sceneTest.simKeyMatrix()[matrixOf(f1Code)], 0x1D)
    }

    // ---- macros ------------------------------------------------------------------

    // The macro file bound to slot n.
    function fileOf(n) {
        var names = ui_View.getMacroIniNames()
        for (var i = 0; i < names.length; ++i) {
            var name = String(names[i]).replace(/\.bin$/, "")
            if (Number(ui_View.loadMacroIniConfig(name)[0]) === n)
                return name
        }
        return ""
    }

    function macroRow(name) {
        var model = item("md_Macro", keyPage())
        for (var i = 0; i < model.count; ++i) {
            if (model.get(i).textX === name)
                return i
        }
        fail("no macro " + name)
    }

    // A macro without a slot (set aside by the clean-up or by "Use the
    // keyboard's") gets a free slot when assigned, which no other macro
    // claims.
    function test_unboundMacroGetsAFreeSlot() {
        start()
        keyPage().setGamingMode(true)
        var name = ui_View.createMacroIni()
        compare(Number(ui_View.loadMacroIniConfig(name)[0]), -1)
        verify(ui_View.saveMacroIni(name, ["H    [Down]", "H      [Up]"]))
        keyPage().refreshMacroFiles()
        item("_model", keyPage()).curKeyMatrix = matrixOf(f1Code)
        // Chosen from the MACRO list, as a user does; the list does not snap back.
        item("_menu1", keyPage()).setCurIndex(2)
        keyPage().assignMacro(macroRow(name))
        idle()
        var slot = Number(ui_View.loadMacroIniConfig(name)[0])
        verify(slot >= 0, "no slot given")
        compare(fileOf(slot), name)
        compare(keyOf(f1Code).keyCode & 0xF0FF, 0x4000 | slot)
        compare(item("_menu1", keyPage()).getCurIndex(), 2)
        compare(sceneTest.simMacro(slot).slice(0, 8), [1, 0, 0x0b, 1, 0x0b, 0x81, 0, 0])
        verify(ui_View.deleteMacroIni(name))
    }

    // A macro file deleted behind the program's back: its key says the
    // macro is missing, and ALL SAVE names the key instead of skipping it.
    function test_deletedMacroIsSaid() {
        start()
        keyPage().setGamingMode(true)
        var name = fileOf(2)
        verify(ui_View.saveMacroIni(name, ["J    [Down]", "J      [Up]"]))
        keyPage().initUI()
        keyOf(f1Code).keyCode = 0x4102
        keyPage().apply()
        idle()
        compare(ui_View.keyLabels.labelOf(0x4102, f1Code), "M: " + name.replace(/^Macro\. /, ""))

        verify(sceneTest.removeFile(sceneTest.absolutePath("modules/macro/" + name + ".bin")))
        compare(ui_View.keyLabels.labelOf(0x4102, f1Code), "M: #2?")
        tryCompare(item("assignmentLegend", keyOf(f1Code)), "text", "M: #2?", 3000)
        mouseClick(item("btnTotalApply"))
        idle()
        compare(ui_View.notices.messageKey(), "macroGone")
        verify(noticeText().indexOf("F1 (2)") > 0, noticeText())
        // The slot gets a file again for the next tests.
        ui_View.setMacroIniConfig(ui_View.createMacroIni(), [2, 1])
    }

    // ---- values the user did not touch --------------------------------------------

    // An untouched Apply on either lighting page sends back what the profile
    // holds, values the controls cannot show included; a moved control
    // sends its position's value.
    function test_untouchedValuesGoBack_data() {
        return [
            { tag: "speed 8", stored: [0x0A, 40, 8, 0, 1, 0x45, 0x12] },
            { tag: "speed 0", stored: [0x0A, 40, 0, 0, 1, 0x45, 0x12] },
            { tag: "direction 2", stored: [0x0A, 40, 3, 2, 1, 0x45, 0x12] },
            { tag: "colour 9", stored: [0x0A, 40, 3, 0, 9, 0x45, 0x12] },
            { tag: "backlight bl1 d8", stored: [0x0A, 40, 3, 0, 1, 0x45, 0xd8] },
            { tag: "speed moved", stored: [0x0A, 40, 8, 0, 1, 0x45, 0xd8],
              touch: function () { item("speed_Slider", colorPage()).setCurIndex(2) },
              lighting: [0x0A, 40, 6, 0, 1, 0x45, 0xd8] },
            { tag: "backlight direction moved", stored: [0x0A, 40, 3, 0, 1, 0x45, 0xd8],
              touch: function () { item("direct_SteeringWheel", backPage()).setCurIndex(1) },
              backlighting: [0x0A, 40, 3, 0, 1, 0x45, 0x18] }
        ]
    }

    function hex(values) {
        return values.map(function (v) {
            var s = Number(v).toString(16)
            return s.length < 2 ? "0" + s : s
        }).join(" ")
    }

    function lastLedRequest() {
        var requests = keyboardProbe.featureRequests().filter(function (r) { return r.indexOf("00 08 ") === 0 })
        return requests.length > 0 ? requests[requests.length - 1] : ""
    }

    function test_untouchedValuesGoBack(data) {
        start()
        sceneTest.setProfileValue("color/ledType", data.stored)
        colorPage().initUI()
        backPage().initUI()
        if (data.touch)
            data.touch()

        keyboardProbe.clearTrace()
        colorPage().pageApply(false)
        idle()
        compare(lastLedRequest(), "00 08 " + hex(data.lighting ? data.lighting : data.stored))

        sceneTest.setProfileValue("color/ledType", data.stored)
        backPage().initUI()
        if (data.touch)
            data.touch()
        keyboardProbe.clearTrace()
        backPage().pageApply()
        idle()
        compare(lastLedRequest(), "00 08 " + hex(data.backlighting ? data.backlighting : data.stored))
    }
}
