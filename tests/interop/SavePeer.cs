// The save file's peer on .NET: the game's [Serializable] PlayerData, read and written with
// .NET's own BinaryFormatter. Built as Assembly-CSharp.exe so that its assembly name is the
// library name the game writes into its save files.
//   mono Assembly-CSharp.exe dump FILE        prints the record, one "field=value" line each
//   mono Assembly-CSharp.exe write FILE       writes the record the interop test expects
//   mono Assembly-CSharp.exe write-untyped FILE  the same record with member types left out
//                                             where .NET can (FormatterTypeStyle.TypesWhenNeeded)
//   mono Assembly-CSharp.exe rewrite IN OUT   reads IN and writes what it read to OUT
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public enum SkinType { DISCOUNT_SKIN1 = 0, DISCOUNT_SKIN2 = 1, CHEST_SKIN = 2, LUCY_SKIN = 3 }
[Serializable] public enum SkillType { GOLD_BONUS = 1, SPEED_BONUS = 2, OFFLINE_BONUS = 3 }
[Serializable] public enum ItemType { GUN = 1, STEALTH_POTION = 2, SMALLER_POTION = 3 }

[Serializable]
public class PlayerData {
  public bool sound = true;
  public bool vibration = true;
  public bool RemoveADS;
  public int level;
  public long gold;
  public int offlineGold;
  public int chance;
  public int luck;
  public SkinType luckSkin = SkinType.DISCOUNT_SKIN1;
  public int currentSkin;
  public List<int> skins = new List<int>();
  public Dictionary<SkillType, int> skills = new Dictionary<SkillType, int>();
  public List<ItemType> unlockItems = new List<ItemType>();
  public Dictionary<ItemType, int> items = new Dictionary<ItemType, int>();
  public bool getChance;
  public List<ItemType> itemADS = new List<ItemType>();
  public List<ItemType> itemUseOnce = new List<ItemType>();
  public Dictionary<SkillType, int> skillFreeTimes = new Dictionary<SkillType, int>();
  public DateTime dailyCheck;
  public DateTime lastSave;
  public int currentRandomLevel;
  public List<int> RandomLevelList = new List<int>();
  public int version = 1;
  public bool dirty;
}

static class SavePeer {
  static string List<T>(List<T> list) {
    return list == null ? "null" : string.Join(",", list.Select(v => v.ToString()));
  }
  static string Map<K>(Dictionary<K, int> map) {
    return map == null ? "null" : string.Join(",", map.Select(kv => kv.Key + ":" + kv.Value));
  }
  static string Date(DateTime t) { return t.Ticks + ":" + t.Kind; }

  static void Dump(PlayerData d) {
    Console.WriteLine("sound=" + d.sound);
    Console.WriteLine("vibration=" + d.vibration);
    Console.WriteLine("RemoveADS=" + d.RemoveADS);
    Console.WriteLine("level=" + d.level);
    Console.WriteLine("gold=" + d.gold);
    Console.WriteLine("offlineGold=" + d.offlineGold);
    Console.WriteLine("chance=" + d.chance);
    Console.WriteLine("luck=" + d.luck);
    Console.WriteLine("luckSkin=" + d.luckSkin);
    Console.WriteLine("currentSkin=" + d.currentSkin);
    Console.WriteLine("skins=" + List(d.skins));
    Console.WriteLine("skills=" + Map(d.skills));
    Console.WriteLine("unlockItems=" + List(d.unlockItems));
    Console.WriteLine("items=" + Map(d.items));
    Console.WriteLine("getChance=" + d.getChance);
    Console.WriteLine("itemADS=" + List(d.itemADS));
    Console.WriteLine("itemUseOnce=" + List(d.itemUseOnce));
    Console.WriteLine("skillFreeTimes=" + Map(d.skillFreeTimes));
    Console.WriteLine("dailyCheck=" + Date(d.dailyCheck));
    Console.WriteLine("lastSave=" + Date(d.lastSave));
    Console.WriteLine("currentRandomLevel=" + d.currentRandomLevel);
    Console.WriteLine("RandomLevelList=" + List(d.RandomLevelList));
    Console.WriteLine("version=" + d.version);
    Console.WriteLine("dirty=" + d.dirty);
  }

  // What a long-played game leaves behind: spare list capacity, a map emptied by removals, maps
  // filled out of key order, lists that were never created, a never-set date.
  static PlayerData Sample() {
    var d = new PlayerData();
    d.sound = false;
    d.RemoveADS = true;
    d.level = 37;
    d.gold = 5000000000L;
    d.offlineGold = 150;
    d.chance = 2;
    d.luck = 80;
    d.luckSkin = SkinType.LUCY_SKIN;
    d.currentSkin = 12;
    d.skins = new List<int>(16) { 1, 12, 7 };
    d.skills[SkillType.OFFLINE_BONUS] = 3;
    d.skills[SkillType.GOLD_BONUS] = 5;
    d.unlockItems = new List<ItemType>(8) { ItemType.STEALTH_POTION, ItemType.GUN };
    d.items[ItemType.SMALLER_POTION] = 0;
    d.items[ItemType.GUN] = 4;
    d.items[ItemType.STEALTH_POTION] = 2;
    d.getChance = true;
    d.itemADS = null;
    d.itemUseOnce.Add(ItemType.SMALLER_POTION);
    d.skillFreeTimes[SkillType.SPEED_BONUS] = 1;
    d.skillFreeTimes.Remove(SkillType.SPEED_BONUS);
    d.dailyCheck = new DateTime(2026, 12, 22, 23, 59, 58, DateTimeKind.Local).AddTicks(1234567);
    d.lastSave = new DateTime();
    d.currentRandomLevel = 14;
    d.RandomLevelList = null;
    d.version = 2;
    return d;
  }

  static PlayerData Read(string file) {
    using (var f = File.OpenRead(file)) return (PlayerData)new BinaryFormatter().Deserialize(f);
  }
  static void Write(PlayerData d, string file, FormatterTypeStyle style = FormatterTypeStyle.TypesAlways) {
    var formatter = new BinaryFormatter();
    formatter.TypeFormat = style;
    using (var f = File.Create(file)) formatter.Serialize(f, d);
  }

  static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "dump") { Dump(Read(args[1])); return 0; }
      if (args.Length == 2 && args[0] == "write") { Write(Sample(), args[1]); return 0; }
      if (args.Length == 2 && args[0] == "write-untyped") {
        Write(Sample(), args[1], FormatterTypeStyle.TypesWhenNeeded);
        return 0;
      }
      if (args.Length == 3 && args[0] == "rewrite") { Write(Read(args[1]), args[2]); return 0; }
      Console.Error.WriteLine("usage: dump FILE | write FILE | write-untyped FILE | rewrite IN OUT");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
