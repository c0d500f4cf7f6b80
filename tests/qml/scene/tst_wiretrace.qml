import QtQuick 2.15
import QtTest 1.15

// What each user action puts on the wire and leaves in the files, byte for
// byte: every scenario starts from the same keyboard and data folder, runs
// one action through the scene, and compares the feature and output reports
// sent, in order, and the profile and macro files after, with its record in
// wiretrace/. Q3_WIRE_GOLDEN=write records them anew; only a deliberate
// change of what the program sends may do that.
SceneTestCase {
    name: "WireTrace"

    readonly property int f1: 14        // F1's position in the profile
    readonly property int capsLock: 59  // Caps Lock's position
    readonly property int zUsage: 0x1D

    function keyPage() { return item("_Page_Keydefine") }
    function colorPage() { return item("_Page_Color") }
    function blPage() { return item("_Page_BackLighting") }
    function notice() { return item("noticeItem") }

    function idle() {
        tryVerify(function () { return keyboardProbe.idle() && !scene.busy }, 5000)
        wait(50)
    }

    // The keyboard after power-on on its first profile; the profiles empty;
    // no macro files but the ones a scenario makes; the window opened. The
    // trace starts empty.
    function start() {
        keyboardProbe.powerOn()
        sceneTest.emptyProfiles()
        var names = ui_View.getMacroIniNames()
        for (var i = 0; i < names.length; ++i)
            ui_View.deleteMacroIni(String(names[i]).replace(/\.bin$/, ""))
        ui_View.syncFW()
        scene.initUI()
        item("pfItem").currentIndex = Number(ui_View.ui_A1H_GetCurrentProfile())
        openScene()
        ui_View.notices.dismissNotice()
        idle()
        keyboardProbe.clearTrace()
    }

    // A macro file bound to slot `slot`, holding a press and release of B.
    function macroOnSlot(slot) {
        var name = String(ui_View.createMacroIni())
        ui_View.setMacroIniConfig(name, [slot, 1])
        verify(ui_View.saveMacroIni(name, ["B    [Down]", "B      [Up]"]))
        return name
    }

    function keyAt(position) {
        return item("_model", keyPage()).getKey[position]
    }

    function choose(list, text) {
        var model = list.mdItems
        for (var i = 0; i < model.count; ++i) {
            if (String(model.get(i).textX) === text) {
                list.setCurIndex(i)
                list.listElementClicked(i)
                return
            }
        }
        fail("no entry " + text)
    }

    // The record of what happened since start(), checked against (or, when
    // rewriting, written as) the scenario's golden.
    function checkRecord(name) {
        idle()
        var got = ["# wire"].concat(keyboardProbe.wire()).concat(["# files"]).concat(keyboardProbe.files())
        if (keyboardProbe.rewritingGoldens()) {
            verify(keyboardProbe.writeGolden(name, got), "cannot write the record of " + name)
            return
        }
        var want = keyboardProbe.golden(name)
        verify(want.length > 0, "no record of " + name + " (Q3_WIRE_GOLDEN=write makes it)")
        for (var i = 0; i < Math.max(got.length, want.length); ++i) {
            if (got[i] !== want[i])
                fail(name + ", line " + (i + 1) + ": sent or stored «" + got[i] + "», recorded «" + want[i] + "»")
        }
    }

    function test_keys_data() {
        return [
            { tag: "key apply, a key and a macro key", record: "keys-apply" }
        ]
    }

    // Z on F1, and a macro chosen from the list for Caps Lock, then Apply.
    function test_keys(data) {
        start()
        var name = macroOnSlot(2)
        idle()
        keyboardProbe.clearTrace()
        keyPage().setGamingMode(true)
        keyPage().initUI()
        keyAt(f1).keyCode = zUsage
        keyAt(capsLock).click()
        var macros = item("md_Macro", keyPage())
        var row = -1
        for (var i = 0; i < macros.count; ++i) {
            if (String(macros.get(i).textX) === name)
                row = i
        }
        verify(row >= 0, "the macro is in the key page's list")
        keyPage().assignMacro(row)
        compare(keyAt(capsLock).keyCode & 0xFF00, 0x4100)
        keyPage().apply()
        checkRecord(data.record)
    }

    function test_gamingMode() {
        start()
        keyPage().setGamingMode(true)
        idle()
        keyPage().setGamingMode(false)
        checkRecord("gaming-mode-on-off")
    }

    // WAVE at speed 3, by the page's controls, then Apply.
    function test_lightingWave() {
        start()
        item("_fkPage").show(2)
        tryCompare(item("pa_X"), "running", false, 3000)
        var p = colorPage()
        choose(item("_effect1", p), "EFFECTS")
        choose(item("_effect3", p), "WAVE")
        item("speed_Slider", p).setCurIndex(5)
        mouseClick(item("btnApply", p))
        checkRecord("lighting-wave-speed3")
    }

    // Picture 2 in use, painted, then Apply: the picture in use is sent.
    function test_lightingPicture() {
        start()
        item("_fkPage").show(2)
        tryCompare(item("pa_X"), "running", false, 3000)
        var p = colorPage()
        p.chooseLists(0, 1)
        compare(p.effectIndex, 0x34)
        var picture = []
        for (var i = 0; i < 512; ++i)
            picture.push(i % 4 === 0 ? (i % 8 === 0 ? 0x10 : 0x20) : (i * 7) % 256)
        p.setPicture(2, picture)
        mouseClick(item("btnApply", p))
        checkRecord("lighting-picture2")
    }

    function test_backlight() {
        start()
        item("_fkPage").show(3)
        tryCompare(item("pa_X"), "running", false, 3000)
        var p = blPage()
        p.effectIndex = 2
        item("brightness_Slider", p).setCurIndex(4)
        item("speed_Slider", p).setCurIndex(3)
        item("_colorSlots", p).currentIndex = 5
        mouseClick(item("btnApply", p))
        checkRecord("backlight-apply")
    }

    // Every page edited, then ALL SAVE from the bottom bar.
    function test_allSave() {
        start()
        macroOnSlot(3)
        keyPage().setGamingMode(true)
        keyPage().initUI()
        keyAt(f1).keyCode = 0x4103
        keyAt(capsLock).keyCode = zUsage
        var c = colorPage()
        c.chooseLists(1, 4)
        compare(c.effectIndex, 4)
        item("speed_Slider", c).setCurIndex(2)
        var b = blPage()
        b.effectIndex = 1
        item("brightness_Slider", b).setCurIndex(6)
        idle()
        keyboardProbe.clearTrace()
        mouseClick(item("btnTotalApply"))
        checkRecord("all-save")
    }

    function test_switchProfile_data() {
        return [
            { tag: "key page built", lazy: false, record: "switch-built" },
            { tag: "key page not built", lazy: true, record: "switch-lazy" }
        ]
    }

    function test_switchProfile(data) {
        if (data.lazy) {
            destroyScene(scene)
            scene = createScene(true, true)
        }
        start()
        item("pfItem").chooseRow(1)
        var prompt = item("pendingPrompt")
        if (prompt.visible)
            mouseClick(item("pendingChoice1", prompt))
        idle()
        compare(item("pfItem").currentIndex, 1)
        compare(keyboardProbe.currentProfile(), 1)
        checkRecord(data.record)
    }

    function test_macroSaved_data() {
        return [
            { tag: "slot 2, sent", slot: 2, record: "macro-slot2" },
            { tag: "slot 20, stored only", slot: 20, record: "macro-slot20" }
        ]
    }

    function test_macroSaved(data) {
        start()
        var name = String(ui_View.createMacroIni())
        ui_View.setMacroIniConfig(name, [data.slot, 1])
        idle()
        keyboardProbe.clearTrace()
        verify(ui_View.saveMacroIni(name, ["C    [Down]", "   [Delay]120", "C      [Up]"]))
        checkRecord(data.record)
    }

    function test_differences_data() {
        return [
            { tag: "the keyboard's", choice: 0, record: "differences-keyboard" },
            { tag: "this profile's", choice: 1, record: "differences-profile" }
        ]
    }

    // F1 changed while the keyboard was away; found on a look, then answered.
    function test_differences(data) {
        start()
        verify(ui_View.ui_02H_SetKeyboardMode(1))
        keyPage().initUI()
        verify(keyboardProbe.runCommand("unplug"))
        keyAt(f1).keyCode = zUsage
        keyPage().apply()
        verify(keyboardProbe.runCommand("plug"))
        keyboardProbe.clearFaults()
        ui_View.notices.dismissNotice()
        ui_View.compareWithKeyboard()
        idle()
        verify(notice().visible)
        tryVerify(function () { return item("noticeChoice1", notice()).x > 0 }, 2000)
        mouseClick(item("noticeChoice" + data.choice, notice()))
        checkRecord(data.record)
    }

    // The keyboard's Fn keys changed the lighting: it is stored, not sent.
    function test_lightingReport() {
        start()
        keyboardProbe.listen(true)
        verify(keyboardProbe.pressLightingKeys(0x05, 36, 4, 1, 3, 0x42, 0x1A))
        tryVerify(function () {
            return Number(ui_View.ui_88H_GetLEDType()[0]) === 0x05
        }, 5000)
        keyboardProbe.listen(false)
        checkRecord("lighting-report")
    }

    // Without a keyboard an Apply is stored and marked, nothing is sent.
    function test_applyWithoutKeyboard() {
        start()
        verify(keyboardProbe.runCommand("unplug"))
        item("_fkPage").show(2)
        tryCompare(item("pa_X"), "running", false, 3000)
        var p = colorPage()
        p.chooseLists(1, 3)
        compare(p.effectIndex, 3)
        mouseClick(item("btnApply", p))
        idle()
        verify(keyboardProbe.runCommand("plug"))
        keyboardProbe.clearFaults()
        checkRecord("apply-offline")
    }
}
