import { TABS, type TabId } from './tabs';
import './TabBar.css';

interface TabBarProps {
  activeTab: TabId;
  /** The Today and Calculator tabs are reachable only while a plan is open. */
  planOpen: boolean;
  onSelect: (tab: TabId) => void;
}

export function TabBar({ activeTab, planOpen, onSelect }: TabBarProps) {
  return (
    <nav className="vuo-tabs" role="tablist">
      {TABS.map(({ id, label }) => {
        const unavailable = (id === 'calculator' || id === 'today') && !planOpen;
        const selected = id === activeTab;
        const classes = ['vuo-tabs__tab'];
        if (selected) classes.push('vuo-tabs__tab--selected');
        if (unavailable) classes.push('vuo-tabs__tab--unavailable');
        return (
          <button
            key={id}
            type="button"
            role="tab"
            className={classes.join(' ')}
            aria-selected={selected}
            aria-disabled={unavailable || undefined}
            onClick={() => {
              if (!unavailable) onSelect(id);
            }}
          >
            {label}
          </button>
        );
      })}
    </nav>
  );
}
